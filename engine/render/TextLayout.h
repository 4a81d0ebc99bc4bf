#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"

namespace engine {

// A line of a laid-out text: bytes [begin, end) of the text, trailing spaces
// left out, and its width in the measuring font's pixels.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

// Line breaking for UI labels. Chinese breaks between any two characters,
// except before closing punctuation ("，。：！？）" …) and after opening
// punctuation ("（《" …); Latin breaks at spaces, and inside a word only when
// the word alone is wider than the line. "\n" always breaks. Each character
// is measured in the font that draws it (see GlyphFonts).
struct TextLayout {
    // Fills `out` (cleared first). maxWidth <= 0 breaks only at "\n". An
    // empty text has no lines.
    static void Wrap(const GlyphFonts& fonts, std::string_view text, float maxWidth,
                     std::vector<TextLine>& out);
    // Width in pixels of a text on one line.
    static float Measure(const GlyphFonts& fonts, std::string_view text);
    // Each line of `text` (split at "\n") that is wider than maxWidth cut at
    // a character and ended with "…", so the whole fits; measuring stops at
    // the cut, so a huge text costs no more than one that fits. With keepEnd
    // the line keeps its end and the ellipsis stands first, as right-aligned
    // text (a field being typed into) reads.
    static std::string Ellipsize(const GlyphFonts& fonts, std::string_view text, float maxWidth,
                                 bool keepEnd = false);

    static bool IsWide(char32_t c);
    static bool NoBreakBefore(char32_t c);
    static bool NoBreakAfter(char32_t c);
    static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace engine
