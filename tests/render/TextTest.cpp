/*
 * Checks text from the choice of a font face up to the label component on a canvas. The first
 * tests ask the font library for faces, sizes and fallbacks and watch what it logs. The next wrap
 * strings, mostly at widths measured in the same font, so that the results do not hang on one
 * face. The last drive the text component in a box on a canvas or built from a template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::FontLibrary;
using engine::FontPtr;
using engine::TextLayout;
using engine::TextLine;

// Throws instead of asserting: a fatal gtest assertion returns no value, so it cannot stand in a
// function that returns a pointer. GoogleTest turns the exception into a failure of the calling
// test.
TTF_Font* UiFont(int size) {
    TTF_Font* font = FontLibrary::Instance().Font(size);
    if (font == nullptr)
        throw std::runtime_error("no UI font");
    return font;
}

// Wrap hands back byte ranges into `text`, so each line is cut out by offset and length. What lies
// between two ranges, such as the space at a break, shows up in no line. A width of 0 breaks at
// newlines only.
std::vector<std::string> Lines(std::string_view text, float width, int size = 32) {
    std::vector<TextLine> lines;
    TextLayout::Wrap(UiFont(size), text, width, lines);
    std::vector<std::string> out;
    for (const TextLine& line : lines)
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

// Uses the same default size as Lines, which makes a measured width usable as a wrap limit there.
// Callers add 0.5 so that rounding does not break a line that fits exactly.
float Width(std::string_view text, int size = 32) {
    return TextLayout::Measure(UiFont(size), text);
}

TEST(FontLibraryTest, FindsTheSimplifiedChineseFaceOfTheCollection) {
    const auto face = FontLibrary::FindChineseFace();
    ASSERT_TRUE(face);
    // The index is a position inside one collection file, so 2 means something only when that
    // collection was found.
    if (face->file.find("NotoSansCJK") == std::string::npos)
        GTEST_SKIP() << "fontconfig picked " << face->file;
    EXPECT_EQ(face->index, 2) << "face 2 of Noto Sans CJK is SC";
    EXPECT_TRUE(FontLibrary::Instance().hasChinese());
}

TEST(FontLibraryTest, AFontWithoutChineseNamesThePackageToInstall) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejavu))
        GTEST_SKIP() << "no DejaVu font here";
    testing_support::LogCapture log;
    // A library of its own, made after the log capture, so that whatever it says from its first
    // step on is caught.
    FontLibrary latinOnly(engine::FontFace{dejavu, 0});
    EXPECT_NE(latinOnly.Font(20), nullptr) << "Latin text still draws";
    EXPECT_FALSE(latinOnly.hasChinese());
    EXPECT_TRUE(log.contains("fonts-noto-cjk"));
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u);
    latinOnly.Font(30);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u) << "said once";
}

TEST(FontLibraryTest, NoFontAtAllIsAClearErrorAndNoText) {
    testing_support::LogCapture log;
    FontLibrary none(std::nullopt);
    EXPECT_EQ(none.Font(20), nullptr);
    EXPECT_TRUE(log.contains("install the package fonts-noto-cjk"));
}

// A label is measured at its size in canvas units and drawn at its size in
// pixels: two sizes asked for in turn each keep a font (and its glyph cache)
// of their own; a third takes the one asked for longest ago. Each font is at
// the size asked for, as a face opened at that size measures.
TEST(FontLibraryTest, TwoSizesInTurnKeepAFontEachAtItsSize) {
    const auto face = FontLibrary::FindChineseFace();
    ASSERT_TRUE(face);
    FontLibrary fonts(face);
    const auto height = [&](int size) {
        // A face opened afresh is the reference. A failed open gives -1, which no font height
        // equals, so the comparison fails.
        FontPtr fresh(TTF_OpenFontIndex(face->file.c_str(), size, face->index));
        return fresh ? TTF_FontHeight(fresh.get()) : -1;
    };
    TTF_Font* measured = fonts.Font(34);
    TTF_Font* drawn = fonts.Font(36);
    ASSERT_NE(measured, nullptr);
    EXPECT_NE(measured, drawn);
    // The same pointer does not prove the same size, since a kept font can be set to another one,
    // as the request for 20 below does. So each turn checks pointer and height.
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(fonts.Font(34), measured);
        EXPECT_EQ(TTF_FontHeight(measured), height(34));
        EXPECT_EQ(fonts.Font(36), drawn);
        EXPECT_EQ(TTF_FontHeight(drawn), height(36));
    }
    // The loop ended with 36, which leaves 34 as the older request. Its font is taken over for 20,
    // so `measured` now has a new size while 36 keeps its own.
    EXPECT_EQ(fonts.Font(20), measured) << "the one asked for longest ago";
    EXPECT_EQ(TTF_FontHeight(measured), height(20));
    EXPECT_EQ(fonts.Font(36), drawn);
    EXPECT_EQ(TTF_FontHeight(drawn), height(36));
}

TEST(FontLibraryTest, CharactersTheUiFaceLacksComeFromAFallbackFaceOnce) {
    FontLibrary& fonts = FontLibrary::Instance();
    const engine::GlyphFonts set = fonts.Fonts(32);
    ASSERT_NE(set.primary(), nullptr);
    EXPECT_EQ(set.For(U'关'), set.primary());
    EXPECT_EQ(set.For(U'A'), set.primary());
    if (TTF_GlyphIsProvided32(set.primary(), U'✕') != 0)
        GTEST_SKIP() << "the UI face has its own ✕";
    TTF_Font* cross = set.For(U'✕');
    ASSERT_NE(cross, set.primary()) << "no symbol face found (fonts-dejavu-core)";
    EXPECT_NE(TTF_GlyphIsProvided32(cross, U'✕'), 0);
    EXPECT_EQ(fonts.FallbackFont(U'✕', 32), cross) << "kept, not opened again";

    // Measured in the face that draws it.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, step = 0;
    // The last output is the advance, the distance to the next character. For a text of one
    // character that is the whole width, so Measure must have used the fallback face's metrics.
    ASSERT_EQ(TTF_GlyphMetrics32(cross, U'✕', &minX, &maxX, &minY, &maxY, &step), 0);
    EXPECT_FLOAT_EQ(TextLayout::Measure(set, "✕"), static_cast<float>(step));
}

TEST(FontLibraryTest, ACharacterNoFaceHasIsOneWarningAndTheUiFontsBox) {
    testing_support::LogCapture log;
    FontLibrary& fonts = FontLibrary::Instance();
    constexpr char32_t kUnassigned = 0x10FFFD;  // private use: no installed face draws it
    const engine::GlyphFonts set = fonts.Fonts(24);
    EXPECT_EQ(set.For(kUnassigned), set.primary());
    EXPECT_EQ(set.For(kUnassigned), set.primary());
    // FallbackFont reports a character nobody has as null; For turns that into the UI font. The
    // three asks together leave one warning.
    EXPECT_EQ(fonts.FallbackFont(kUnassigned, 24), nullptr);
    EXPECT_EQ(log.messages(engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(log.contains("U+10FFFD"));
}

TEST(TextLayoutTest, ChineseBreaksBetweenCharactersAndKeepsEveryOne) {
    const std::string text =
        "数独是一种数学游戏玩家需要根据九乘九盘面上的已知数字推理出所有剩余空格的数字";
    const float width = Width("数独是一种数学游");  // eight characters a line
    // The text has 38 characters without punctuation, so at eight a line it makes five lines of 8,
    // 8, 8, 8 and 6.
    const auto lines = Lines(text, width + 0.5f);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(Width(line), width + 0.5f) << line;
        joined += line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(lines[0], "数独是一种数学游");
}

TEST(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
    // "，" would come first on the second line: the character before it goes with it.
    const float width = Width("一二三四");
    // By width alone the first line would be 一二三四. Moving 四 down gives 四，五六, again four
    // characters, and leaves 七八。 for the third line.
    const auto lines = Lines("一二三四，五六七八。", width + 0.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "一二三");
    EXPECT_EQ(lines[1], "四，五六");
    EXPECT_EQ(lines[2], "七八。");
    // Nor does an opening bracket end one.
    const auto quoted = Lines("一二三《四五》", Width("一二三《") + 0.5f);
    ASSERT_GE(quoted.size(), 2u);
    EXPECT_EQ(quoted[0], "一二三");
}

TEST(TextLayoutTest, LatinBreaksAtSpacesAndInsideOverlongWords) {
    const auto words = Lines("hello world again", Width("hello world") + 0.5f);
    EXPECT_EQ(words, (std::vector<std::string>{"hello world", "again"}));
    const auto longWord = Lines("abcdefghijklmnop", Width("abcdefgh") + 0.5f);
    // The split point depends on the letters' widths, so only the line count and the joined text
    // are checked.
    ASSERT_EQ(longWord.size(), 2u);
    EXPECT_EQ(longWord[0] + longWord[1], "abcdefghijklmnop");
    // Mixed: the number is never split, though Chinese may break before it.
    const auto mixed = Lines("经典模式：第12关", Width("经典模式：第1") + 0.5f);
    // The width ends after the 1. A break there would leave 2关 on the second line; instead the
    // whole 12 moves down.
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[1], "12关");
}

TEST(TextLayoutTest, NewlinesEmptyTextAndBrokenBytes) {
    EXPECT_EQ(Lines("一\n\n二", 0), (std::vector<std::string>{"一", "", "二"}));
    // An empty text has no line at all, but a newline at the end of a text opens one more, empty
    // line.
    EXPECT_TRUE(Lines("", 100).empty());
    EXPECT_EQ(Lines("a\n", 0).size(), 2u);
    const std::string broken = "ok\xff\xfe\xe4\xb8";  // stray bytes and a cut-off character
    EXPECT_EQ(Lines(broken, 0).size(), 1u);
    // Position 2 is the first stray byte, right after "ok". It yields the replacement character
    // and moves on by one byte, so decoding goes forward on bad input too.
    std::size_t pos = 2;
    EXPECT_EQ(engine::Utf8::Next(broken, pos), engine::Utf8::kReplacement);
    EXPECT_EQ(pos, 3u);
}

class TextComponentTest : public render_test::SceneFixture {};

TEST_F(TextComponentTest, WrappedChineseLineHasMorePreferredHeight) {
    auto& root = engine::GameObject::Create("ui");
    root.AddComponent<engine::Canvas>();
    auto& label = root.AddChild("label");
    label.AddComponent<engine::RectTransform>().sizeDelta = {300, 100};
    auto& text = label.AddComponent<engine::Text>();
    text.setFontSize(30);
    text.setText("经典：第12关");
    const float oneLine = text.preferredHeight();
    EXPECT_NEAR(oneLine, text.lineHeight(), 1e-3);
    // Two heights of zero would pass the check above; asking for 27 units at a size of 30 rules
    // that out.
    EXPECT_GT(oneLine, 30 * 0.9f);

    text.setText("这是一条很长的中文提示，它放不进一行，所以会被分成好几行显示出来。");
    EXPECT_GE(text.lines().size(), 3u);
    EXPECT_NEAR(text.preferredHeight(), static_cast<float>(text.lines().size()) * oneLine, 1e-3);

    // Set only now, since `oneLine` was taken at the default spacing and the check above
    // multiplies it.
    text.setLineSpacing(1.5f);
    EXPECT_NEAR(text.lineHeight(), oneLine * 1.5f, 1e-3);
    text.setWrap(false);
    EXPECT_EQ(text.lines().size(), 1u);
    EXPECT_GT(text.preferredWidth(), 300);
}

TEST_F(TextComponentTest, AnUnwrappedTextNeverLaysOutWiderThanItsBox) {
    auto& root = engine::GameObject::Create("ui");
    root.AddComponent<engine::Canvas>();
    auto& label = root.AddChild("label");
    label.AddComponent<engine::RectTransform>().sizeDelta = {300, 50};
    auto& text = label.AddComponent<engine::Text>();
    text.setFontSize(30);
    text.setWrap(false);
    struct Case {
        const char* what;
        std::string text;
        bool cut;
    };
    std::string huge;
    for (int i = 0; i < 100'000; ++i)
        huge += "名字";
    const Case cases[] = {
        {"fits", "账号vip", false},
        {"a long Latin name", std::string(500, 'W'), true},
        {"a megabyte of Chinese", huge, true},
        {"each line on its own", "短\n" + std::string(200, 'x'), true},
        {"one character", "x", false},
    };
    // Left-aligned text keeps its start, right-aligned its end (a field being typed into).
    for (const engine::TextAnchor alignment :
         {engine::TextAnchor::MiddleLeft, engine::TextAnchor::MiddleRight}) {
        text.setAlignment(alignment);
        // The cases share one component, so a short text after a cut one also checks that the cut
        // state is cleared.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            text.setText(c.text);
            ASSERT_FALSE(text.lines().empty());
            for (const TextLine& line : text.lines())
                EXPECT_LE(line.width, 300.0f + 0.5f);
            EXPECT_EQ(text.text(), c.text) << "the text itself is kept whole";
            const std::vector<TextLine>& lines = text.lines();
            // A single line that shows everything spans as many bytes as the text. With two lines
            // the last is shorter in either case, so there cut() decides.
            EXPECT_EQ(lines.back().end - lines.back().begin < c.text.size(), c.cut);
            EXPECT_EQ(text.cut(), c.cut);
        }
    }
}

TEST_F(TextComponentTest, TemplateFieldsAndAlignmentNames) {
    auto object = Build(R"({
        "name": "label", "rect": { "size": [200, 50] },
        "components": [ { "type": "Text", "text": "你好", "fontSize": 40, "color": "#112233",
                          "alignment": "LowerRight", "lineSpacing": 1.2, "wrap": false } ] })");
    ASSERT_TRUE(object);
    const auto* text = object->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "你好");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_EQ(text->color(), engine::Color::FromRGBA8(0x11, 0x22, 0x33));
    EXPECT_EQ(text->alignment(), engine::TextAnchor::LowerRight);
    EXPECT_FALSE(text->wrap());
    EXPECT_FALSE(text->raycastTarget()) << "labels let clicks through by default";

    struct Name {
        const char* name;
        engine::TextAnchor anchor;
    };
    // Names are matched without regard to case, and short forms fill in the middle: "top" is the
    // centre of the upper row.
    for (const Name& n : {Name{"center", engine::TextAnchor::MiddleCenter},
                          Name{"MIDDLELEFT", engine::TextAnchor::MiddleLeft},
                          Name{"top", engine::TextAnchor::UpperCenter},
                          Name{"bottomRight", engine::TextAnchor::LowerRight}})
        EXPECT_EQ(engine::TextAnchors::Parse(n.name), n.anchor) << n.name;
    EXPECT_FALSE(engine::TextAnchors::Parse("middle-ish"));

    // One bad field makes the whole build fail, and the log names the value.
    EXPECT_FALSE(Build(R"({ "components": [ { "type": "Text", "alignment": "sideways" } ] })"));
    EXPECT_TRUE(log.contains("sideways"));
}

}  // namespace
