/*
 * Breaks text into lines and shortens lines that are too wide, walking UTF-8 one code point at a
 * time. Widths come from advance, which adds kerning to a glyph's own step; Measure sums it over a
 * text. Wrap yields byte ranges into the caller's text through emit, while Ellipsize builds a new
 * string, cutting at the end or at the start. Nothing is kept between calls, but the order of font
 * lookups matters, as a fallback font lasts only until the next one is asked for.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Held as UTF-32 so that a search compares whole code points; in UTF-8 a single character would
// span several elements.
constexpr std::u32string_view kClosing = U"，。、：；！？）》〉」』】〕”’…—·％,.;:!?)]}%";
constexpr std::u32string_view kOpening = U"（《〈「『【〔“‘([{";

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// The width `c` adds when it follows `previous`; pass 0 for `previous` at the start of a line,
// where there is nothing to kern against.
float advance(const GlyphFonts& fonts, char32_t previous, char32_t c) {
    // The previous character's font first: a fallback font is valid only
    // until the next is asked for, and this one is used below.
    TTF_Font* before = previous != 0 ? fonts.For(previous) : nullptr;
    TTF_Font* font = fonts.For(c);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int step = 0;
    // A glyph whose metrics cannot be read counts as zero wide, so measuring goes on.
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &step) != 0)
        return 0;
    float width = static_cast<float>(step);
    // Kerning pairs exist only within one face.
    if (before == font)
        width += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, c));
    return width;
}

void emit(const GlyphFonts& font, std::string_view text, std::size_t begin, std::size_t end,
          std::vector<TextLine>& out) {
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    // Measured afresh because Wrap's running width may include the spaces just trimmed. A blank
    // line is still recorded, with begin equal to end and width 0.
    out.push_back({begin, end, TextLayout::Measure(font, text.substr(begin, end - begin))});
}

}  // namespace

bool TextLayout::IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool TextLayout::NoBreakBefore(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}

bool TextLayout::NoBreakAfter(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    // The punctuation rules come before width: 中文 may break in the middle, but 中， may not. One
    // wide side is enough, so "a中" may break, while two Latin letters are left to Wrap's handling
    // of spaces and overlong words.
    if (NoBreakBefore(after) || NoBreakAfter(before))
        return false;
    return IsWide(before) || IsWide(after);
}

float TextLayout::Measure(const GlyphFonts& font, std::string_view text) {
    float width = 0;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = Utf8::Next(text, pos);
        width += advance(font, previous, c);
        previous = c;
    }
    return width;
}

namespace {

void appendFitted(const GlyphFonts& fonts, std::string_view line, float maxWidth,
                  std::string& out) {
    constexpr std::string_view kEllipsis = "…";
    const float ellipsis = TextLayout::Measure(fonts, kEllipsis);
    float width = 0;
    std::size_t fitsWithEllipsis = 0;  // bytes that leave room for the ellipsis
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t at = pos;
        const char32_t c = Utf8::Next(line, pos);
        width += advance(fonts, previous, c);
        previous = c;
        // Remembers the last cut that leaves room. With characters and ellipsis each 10 wide and a
        // limit of 35, two characters fit with the ellipsis; the third still fits alone, the
        // fourth does not, so two are kept.
        if (width + ellipsis <= maxWidth)
            fitsWithEllipsis = pos;
        if (width > maxWidth) {
            out.append(line.substr(0, std::min(fitsWithEllipsis, at)));
            if (ellipsis <= maxWidth)
                out.append(kEllipsis);
            return;
        }
    }
    // Reached only when the line never passed the limit, so it stays whole even if an ellipsis
    // would not have fitted beside it.
    out.append(line);
}

// Where the character before `pos` starts.
std::size_t previousStart(std::string_view text, std::size_t pos) {
    // UTF-8 continuation bytes have the form 10xxxxxx. From the end of 中 (E4 B8 AD) this steps
    // back over AD and B8 and stops at E4. `pos` must be above 0, or the first decrement wraps.
    do
        --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80);
    return pos;
}

// The line's end that fits after an ellipsis. Walks back from the end, so a
// huge line costs no more than the part that is shown; the kept part is
// measured again forwards, as kerning is only known that way.
void appendFittedTail(const GlyphFonts& fonts, std::string_view line, float maxWidth,
                      std::string& out) {
    constexpr std::string_view kEllipsis = "…";
    std::size_t start = line.size();
    float width = 0;
    while (start > 0) {
        const std::size_t before = previousStart(line, start);
        std::size_t at = before;
        // Next moves the position it is given, so it gets a copy and `before` still marks the
        // character's start.
        width += advance(fonts, 0, Utf8::Next(line, at));
        if (width > maxWidth)
            break;
        start = before;
    }
    // Only a walk that reached the start can mean the whole line fits, and kerning may still make
    // it too wide, hence the second measure.
    if (start == 0 && TextLayout::Measure(fonts, line) <= maxWidth) {
        out.append(line);
        return;
    }
    const float room = maxWidth - TextLayout::Measure(fonts, kEllipsis);
    // Drops characters from the front until the rest fits beside the ellipsis. With widths of 10
    // and a limit of 35, the walk keeps three characters, the room is 25, and one more goes.
    while (start < line.size() && TextLayout::Measure(fonts, line.substr(start)) > room)
        Utf8::Next(line, start);
    if (room >= 0)
        out.append(kEllipsis);
    out.append(line.substr(start));
}

}  // namespace

std::string TextLayout::Ellipsize(const GlyphFonts& fonts, std::string_view text, float maxWidth,
                                  bool keepEnd) {
    // Without a font or a positive width the text comes back uncut, not emptied.
    if (fonts.primary() == nullptr || maxWidth <= 0)
        return std::string(text);
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (keepEnd)
            appendFittedTail(fonts, line, maxWidth, out);
        else
            appendFitted(fonts, line, maxWidth, out);
        if (end == std::string_view::npos)
            break;
        // Newlines are put back one for one, so the result has as many lines as the text.
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

void TextLayout::Wrap(const GlyphFonts& font, std::string_view text, float maxWidth,
                      std::vector<TextLine>& out) {
    out.clear();
    if (font.primary() == nullptr || text.empty())
        return;
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t breakAt = kNone;  // where the line may end, the next one starting there
    float widthAtBreak = 0;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = Utf8::Next(text, pos);
        if (c == U'\n') {
            emit(font, text, lineStart, at, out);
            lineStart = pos;
            width = 0;
            breakAt = kNone;
            // Kerning must not reach across a line break.
            previous = 0;
            continue;
        }
        float step = advance(font, previous, c);
        if (isSpace(c)) {
            // Spaces may hang past the edge; the break comes after them.
            width += step;
            breakAt = pos;
            widthAtBreak = width;
            previous = c;
            continue;
        }
        // Here the line may end before `c`, so the saved width leaves `c` out. After a space the
        // break is already recorded at this same position.
        if (previous != 0 && !isSpace(previous) && CanBreakBetween(previous, c)) {
            breakAt = at;
            widthAtBreak = width;
        }
        // Requiring `at` past lineStart gives each line at least one character, so one wider than
        // the limit gets its own line instead of an empty one before it.
        if (maxWidth > 0 && width + step > maxWidth && at > lineStart) {
            if (breakAt != kNone && breakAt > lineStart) {
                emit(font, text, lineStart, breakAt, out);
                lineStart = breakAt;
                // What remains is the width of the part carried over. At 10 per character and a
                // limit of 50, "aaa bbb" overflows at the second b: 50 less the 40 saved after the
                // space leaves 10 for the first b.
                width -= widthAtBreak;
                // What follows the break is itself too wide: cut before this character.
                if (width + step > maxWidth && at > lineStart) {
                    emit(font, text, lineStart, at, out);
                    lineStart = at;
                    width = 0;
                }
            } else {
                emit(font, text, lineStart, at, out);
                lineStart = at;
                width = 0;
            }
            // `c` now opens a line, so its step is taken again without kerning against the
            // character left behind.
            if (lineStart == at)
                step = advance(font, 0, c);
            // The old break lies at or before the new line's start and cannot serve again.
            breakAt = kNone;
        }
        width += step;
        previous = c;
    }
    // A final newline leaves lineStart at the end of the text but still opens an empty line: "a\n"
    // gives [0,1) and [2,2).
    if (lineStart < text.size() || text.back() == '\n')
        emit(font, text, lineStart, text.size(), out);
}

}  // namespace engine
