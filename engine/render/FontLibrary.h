#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {

// One face of a font file (a .ttc holds several).
struct FontFace {
    std::string file;
    long index = 0;
};

// The UI font, opened at each pixel size asked for. The face is the Simplified
// Chinese sans-serif that fontconfig picks for "zh-cn" (Noto Sans CJK SC is
// face 2 of its collection: opening face 0 would give the Japanese forms).
// When that face lacks Chinese glyphs an error names the package to install
// and Latin text still draws with it.
class FontLibrary {
public:
    // The process's library, located on first use. Main thread only.
    static FontLibrary& Instance();

    // A library over one given face (tests, tools).
    explicit FontLibrary(std::optional<FontFace> face);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face fontconfig matches for Simplified Chinese sans-serif text;
    // nullopt when fontconfig finds no font file at all.
    static std::optional<FontFace> FindChineseFace();

    // The font at `pixelSize` (clamped to 1..512); nullptr when no font can
    // be opened (logged once). Valid until the next call: sizes are opened
    // as asked for (a window being resized asks for many) and the oldest
    // are closed past kMaxOpen.
    TTF_Font* Font(int pixelSize);
    static constexpr std::size_t kMaxOpen = 64;

    // Whether the face has the Chinese glyphs the game shows (opens a font
    // to find out).
    bool hasChinese();
    const std::optional<FontFace>& face() const { return face_; }

private:
    void checkCoverage(TTF_Font* font);

    std::optional<FontFace> face_;
    std::map<int, FontPtr> fonts_;
    std::vector<int> openOrder_;  // sizes in fonts_, oldest first
    bool ttfReady_ = false;
    bool reportedFailure_ = false;
    bool coverageChecked_ = false;
    bool hasChinese_ = false;
};

}  // namespace engine
