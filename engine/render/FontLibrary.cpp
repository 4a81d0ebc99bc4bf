/*
 * Finds font files through fontconfig and opens them through SDL_ttf, so that text gets a font at
 * the size it asks for. The shared library takes its UI face from a lookup started ahead on
 * another thread, or looks it up on the spot. A glyph set asks the library for the UI font first
 * and, for a character that font lacks, for a fallback, whose face is found once and remembered by
 * index. Open fonts are resized in place, so a returned pointer can change size with a later
 * request.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <climits>
#include <future>

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/EngineLog.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/MappedFile.h"

namespace engine {
namespace {

// A few characters every screen shows, including the full-width colon whose
// form differs between the Chinese and Japanese faces.
constexpr char32_t kChineseProbe[] = {U'经', U'典', U'关', U'数', U'独', U'：'};

const FcChar8* fcText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// Shared by FindFaceAhead, which fills it, and uiFace, which empties it. The future comes from
// std::async, so if nobody collects the result, its destructor at exit waits for the lookup to
// end.
std::future<std::optional<FontFace>>& faceAhead() {
    static std::future<std::optional<FontFace>> face;
    return face;
}

// With a lookup under way, get() blocks until it is done, and the measured phase holds only the
// remaining wait; otherwise it holds the whole lookup.
std::optional<FontFace> uiFace() {
    const StartupProfile::Scope phase("fontconfig match (main thread)");
    std::future<std::optional<FontFace>>& ahead = faceAhead();
    return ahead.valid() ? ahead.get() : FontLibrary::FindChineseFace();
}

}  // namespace

GlyphFonts::GlyphFonts(FontLibrary& library, int pixelSize)
    : primary_(library.Font(pixelSize)), library_(&library), pixelSize_(pixelSize) {}

TTF_Font* GlyphFonts::primary() const {
    // The library's one font serves every size: make sure it is at this one.
    return library_ != nullptr ? library_->Font(pixelSize_) : primary_;
}

// The UI font is set to this set's size even when a fallback ends up drawing the character.
TTF_Font* GlyphFonts::For(char32_t c) const {
    TTF_Font* ui = primary();
    // Control characters have no glyph anywhere; layout handles the ones it knows.
    if (ui == nullptr || library_ == nullptr || c < 0x20 || TTF_GlyphIsProvided32(ui, c) != 0)
        return ui;
    TTF_Font* fallback = library_->FallbackFont(c, pixelSize_);
    return fallback != nullptr ? fallback : ui;
}

// The size is noted only after SDL_ttf accepted it: after a failure the font comes back at its old
// size, and the next call tries again.
TTF_Font* FontLibrary::OpenFace::At(int pixelSize) {
    if (size != pixelSize && TTF_SetFontSize(font.get(), pixelSize) == 0)
        size = pixelSize;
    return font.get();
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library(uiFace());
    return library;
}

void FontLibrary::FindFaceAhead() {
    if (!faceAhead().valid())
        faceAhead() = std::async(std::launch::async, &FontLibrary::FindChineseFace);
}

FontLibrary::FontLibrary(std::optional<FontFace> face) : face_(std::move(face)) {
    const StartupProfile::Scope phase("ttf init");
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Debug::LogError(fmt::format("Text cannot be drawn: TTF_Init failed: {}", TTF_GetError()));
}

// Fonts must be closed before TTF_Quit. Left to the members' own destructors, they would close
// after this body, and so after it.
FontLibrary::~FontLibrary() {
    for (OpenFace& open : ui_)
        open.font.reset();
    uiFile_.reset();  // after the fonts that read it
    fallbackFonts_.clear();
    if (ttfReady_)
        TTF_Quit();
}

std::optional<FontFace> FontLibrary::FindChineseFace() {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, fcText("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, fcText("zh-cn"));
    // Fontconfig expects the configuration's rules and then the defaults to be filled into a
    // pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    // The file name belongs to the matched pattern, so it is copied into the FontFace before the
    // pattern is destroyed. A match without an index counts as face 0.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
}

std::optional<FontFace> FontLibrary::FindFaceFor(char32_t c) {
    const StartupProfile::Scope phase("fontconfig fallback");
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    std::optional<FontFace> face;
    if (pattern != nullptr && wanted != nullptr) {
        FcCharSetAddChar(wanted, c);
        FcPatternAddString(pattern, FC_FAMILY, fcText("sans-serif"));
        // The character set only influences the order of the candidates, so the loop still checks
        // each one for the character.
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Untrimmed (FcFalse): trimming drops faces that add no new characters, and could hide a
        // plain face behind a colour face that covers the same ones.
        FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        for (int i = 0; fonts != nullptr && i < fonts->nfont && !face; ++i) {
            const FcPattern* font = fonts->fonts[i];
            FcCharSet* has = nullptr;
            FcBool color = FcFalse;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
                FcCharSetHasChar(has, c) == FcFalse)
                continue;
            if (FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color != FcFalse)
                continue;  // emoji faces draw pictures, not symbols in the text's colour
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
                continue;
            if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
                index = 0;
            face = FontFace{reinterpret_cast<const char*>(file), index};
        }
        if (fonts != nullptr)
            FcFontSetDestroy(fonts);
    }
    if (wanted != nullptr)
        FcCharSetDestroy(wanted);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    return face;
}

// Misses are remembered as -1 just like hits, so neither the search nor its warning repeats for a
// character.
int FontLibrary::fallbackFaceOf(char32_t c) {
    if (auto it = fallbackOf_.find(c); it != fallbackOf_.end())
        return it->second;
    int index = -1;
    const std::optional<FontFace> found = FindFaceFor(c);
    // Getting the UI face back is no help, as it is the one being replaced; it counts as not
    // found.
    const bool isUiFace =
        found && face_ && found->file == face_->file && found->index == face_->index;
    if (found && !isUiFace) {
        const auto same = [&](const FontFace& f) {
            return f.file == found->file && f.index == found->index;
        };
        auto it = std::find_if(fallbackFaces_.begin(), fallbackFaces_.end(), same);
        if (it == fallbackFaces_.end()) {
            it = fallbackFaces_.insert(fallbackFaces_.end(), *found);
            // Both vectors grow together, so one index serves both. Faces are only appended, which
            // keeps remembered indices valid.
            fallbackFonts_.emplace_back();
        }
        index = static_cast<int>(it - fallbackFaces_.begin());
    } else {
        Debug::LogWarning(fmt::format("No font has the character U+{:04X}: it shows as a box",
                                      static_cast<unsigned>(c)));
    }
    fallbackOf_.emplace(c, index);
    return index;
}

TTF_Font* FontLibrary::FallbackFont(char32_t c, int pixelSize) {
    if (!ttfReady_)
        return nullptr;
    // Must come before the reference into fallbackFonts_ is taken, since a newly found face can
    // make that vector reallocate.
    const int index = fallbackFaceOf(c);
    if (index < 0)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    OpenFace& open = fallbackFonts_[static_cast<std::size_t>(index)];
    if (open.font)
        return open.At(pixelSize);
    const FontFace& face = fallbackFaces_[static_cast<std::size_t>(index)];
    open.font.reset(TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index));
    if (!open.font) {
        Debug::LogWarning(fmt::format("The fallback font {} (face {}) cannot be opened: {}",
                                      face.file, face.index, TTF_GetError()));
        // Only this character is given up: later requests for it stop at the index check and do
        // not open the file again.
        fallbackOf_[c] = -1;
        return nullptr;
    }
    open.size = pixelSize;
    return open.font.get();
}

TTF_Font* FontLibrary::Font(int pixelSize) {
    // Clamped before slots are compared, so 600 and 512 share one open size.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (!ttfReady_ || !face_) {
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Debug::LogError(
                "No font found for the UI text: install the package fonts-noto-cjk (Noto Sans "
                "CJK SC)");
        }
        return nullptr;
    }
    OpenFace& open = uiFaceFor(pixelSize);
    open.used = ++uiCalls_;
    if (open.font)
        return open.At(pixelSize);
    if (openUiFace(open, pixelSize))
        return open.font.get();
    // Without a second one the first serves every size.
    return ui_[0].font ? ui_[0].At(pixelSize) : nullptr;
}

// Prefers a slot already at this size, then an unopened one, then the one used longest ago. Asked
// for 16, 24, 16 and 32, the slots hold 16 and 24 with stamps 3 and 2, so 32 takes over the second
// and 16 stays cached.
FontLibrary::OpenFace& FontLibrary::uiFaceFor(int pixelSize) {
    for (OpenFace& open : ui_) {
        if (open.font && open.size == pixelSize)
            return open;
    }
    for (OpenFace& open : ui_) {
        if (!open.font)
            return open;
    }
    return *std::min_element(ui_.begin(), ui_.end(),
                             [](const OpenFace& a, const OpenFace& b) { return a.used < b.used; });
}

// Called only for an unopened slot. After a failure the slot stays empty, so a later request can
// try again, though the error is logged once.
bool FontLibrary::openUiFace(OpenFace& open, int pixelSize) {
    {
        const StartupProfile::Scope phase("font open");
        if (!uiFile_)
            uiFile_ = std::make_unique<MappedFile>(face_->file);
        // SDL takes the memory size as an int, so a larger file, or one without mapped data, is
        // opened by its path instead.
        const bool mapped =
            uiFile_->data() != nullptr && uiFile_->size() <= static_cast<std::size_t>(INT_MAX);
        SDL_RWops* in = mapped
                            ? SDL_RWFromConstMem(uiFile_->data(), static_cast<int>(uiFile_->size()))
                            : nullptr;
        // The 1 hands the stream to SDL_ttf, which closes it with the font. The mapped bytes are
        // not owned by the stream and must outlive the font.
        open.font.reset(in != nullptr
                            ? TTF_OpenFontIndexRW(in, 1, pixelSize, face_->index)
                            : TTF_OpenFontIndex(face_->file.c_str(), pixelSize, face_->index));
    }
    if (!open.font) {
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Debug::LogError(fmt::format("The UI font {} (face {}) cannot be opened: {}",
                                        face_->file, face_->index, TTF_GetError()));
        }
        return false;
    }
    open.size = pixelSize;
    checkCoverage(open.font.get());
    return true;
}

// Any size would do, as coverage does not depend on it. If no font opens, the check stays undone:
// the answer is false and the next call tries again.
bool FontLibrary::hasChinese() {
    if (!coverageChecked_)
        Font(16);
    return hasChinese_;
}

void FontLibrary::checkCoverage(TTF_Font* font) {
    if (coverageChecked_)
        return;
    coverageChecked_ = true;
    // One missing probe character is enough to make this false.
    hasChinese_ = std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                              [font](char32_t c) { return TTF_GlyphIsProvided32(font, c) != 0; });
    if (!hasChinese_) {
        Debug::LogError(fmt::format(
            "The UI font {} has no Chinese glyphs: install the package fonts-noto-cjk (Noto Sans "
            "CJK SC); Chinese text shows as boxes until then",
            face_->file));
    }
}

}  // namespace engine
