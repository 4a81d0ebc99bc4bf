#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {

// One face of a font file (a .ttc holds several).
struct FontFace {
    std::string file;
    long index = 0;
};

class FontLibrary;
class MappedFile;

// The fonts one text is measured and drawn with at one pixel size: the UI
// font, and for a character it lacks (a symbol such as "✕") the fallback face
// that has it. Made from a bare font it has no fallback.
class GlyphFonts {
public:
    // Implicit: a bare font is a set of one.
    GlyphFonts(TTF_Font* primary) : primary_(primary) {}
    GlyphFonts(FontLibrary& library, int pixelSize);

    // The UI font, at this set's size.
    TTF_Font* primary() const;
    // The font that draws `c`, at this set's size: the UI font when it has
    // the glyph, else the fallback that has it; the UI font (and its
    // missing-glyph box) when no face has it. nullptr only when there is no
    // UI font.
    TTF_Font* For(char32_t c) const;

private:
    TTF_Font* primary_ = nullptr;
    FontLibrary* library_ = nullptr;
    int pixelSize_ = 0;
};

// The UI font, opened at each pixel size asked for. The face is the Simplified
// Chinese sans-serif that fontconfig picks for "zh-cn" (Noto Sans CJK SC is
// face 2 of its collection: opening face 0 would give the Japanese forms).
// When that face lacks Chinese glyphs an error names the package to install
// and Latin text still draws with it.
//
// Characters the UI face lacks are drawn from a fallback face: the first of
// fontconfig's sans-serif faces that has the character and is not a colour
// (emoji) face. Which face serves a character is asked once.
//
// A face is not opened for every size (an open face of the CJK collection
// costs about 2.6 MB, and the UI asks for a dozen sizes) but set to the size
// asked for, which empties SDL_ttf's glyph cache. The UI face is open twice,
// the one set longest ago taking the next new size: a label is measured at
// its size in canvas units and drawn at its size in pixels, so one that
// changes (the board's clock) keeps both sizes' glyphs cached. A font
// returned here is at the size asked for at least until the next call asks
// for another. GlyphFonts sets its size again whenever it is used.
class FontLibrary {
public:
    // The process's library, located on first use. Main thread only.
    static FontLibrary& Instance();
    // Starts looking up the face Instance() will use on a thread of its own
    // (fontconfig reads its whole configuration first), so that the first
    // Instance() finds it done. Main thread only; once is enough.
    static void FindFaceAhead();

    // A library over one given face (tests, tools).
    explicit FontLibrary(std::optional<FontFace> face);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face fontconfig matches for Simplified Chinese sans-serif text;
    // nullopt when fontconfig finds no font file at all.
    static std::optional<FontFace> FindChineseFace();

    // The UI font at `pixelSize` (clamped to 1..512); nullptr when no font
    // can be opened (logged once). It lives as long as the library.
    TTF_Font* Font(int pixelSize);
    // The UI font at `pixelSize` with its fallbacks.
    GlyphFonts Fonts(int pixelSize) { return GlyphFonts(*this, pixelSize); }

    // The fallback face that has `c`, at `pixelSize`; nullptr when no face
    // has it (logged once per character).
    TTF_Font* FallbackFont(char32_t c, int pixelSize);
    // The face fontconfig offers for `c`: sans-serif, not a colour face,
    // with the character; nullopt when none has it.
    static std::optional<FontFace> FindFaceFor(char32_t c);

    // Whether the face has the Chinese glyphs the game shows (opens a font
    // to find out).
    bool hasChinese();
    const std::optional<FontFace>& face() const { return face_; }

private:
    struct OpenFace {
        FontPtr font;
        int size = 0;
        std::uint64_t used = 0;  // when last asked for, in calls of Font
        // The font, set to `pixelSize` when it is at another.
        TTF_Font* At(int pixelSize);
    };

    void checkCoverage(TTF_Font* font);
    // The open UI face at `pixelSize`, else the one to open or set to it.
    OpenFace& uiFaceFor(int pixelSize);
    bool openUiFace(OpenFace& open, int pixelSize);
    // Index into fallbackFaces_ of the face for `c`; -1 when none has it.
    int fallbackFaceOf(char32_t c);

    std::optional<FontFace> face_;
    // The UI face's file, mapped: FreeType reads a glyph's outline when it
    // draws it, and through a file stream that cost several seeks and reads
    // a glyph.
    std::unique_ptr<MappedFile> uiFile_;
    std::array<OpenFace, 2> ui_;
    std::uint64_t uiCalls_ = 0;
    std::vector<FontFace> fallbackFaces_;
    std::vector<OpenFace> fallbackFonts_;  // opened on first use, by index in fallbackFaces_
    std::unordered_map<char32_t, int> fallbackOf_;
    bool ttfReady_ = false;
    bool reportedFailure_ = false;
    bool coverageChecked_ = false;
    bool hasChinese_ = false;
};

}  // namespace engine
