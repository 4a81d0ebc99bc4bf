/*
 * Turns laid-out text blocks into white textures and hands them out again while their request
 * stays the same. Get finds the entry for a key and calls build when the request differs from what
 * the entry was made for. build renders line by line through renderLine, which joins pieces in
 * different fonts, blends the lines into one surface and uploads it. The entry owns the texture
 * that Get returns, so the pointer lasts only until that entry is rebuilt or evicted.
 */
#include "engine/render/TextCache.h"

#include "engine/core/StartupProfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

const SDL_Color kWhite{255, 255, 255, 255};

// A stretch of a line drawn in one font, and where it sits.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    TTF_Font* font = nullptr;  // tells runs apart; fetched again to draw
    SurfacePtr pixels;
    int y = 0;
};

// Neighbouring characters with the same font pointer share a run. With a fallback font for 中,
// "ab中c" gives the byte ranges [0,2), [2,5) and [5,6). The pointers are only compared here, as a
// fallback font may no longer be valid once the loop moves on.
std::vector<Run> splitRuns(const GlyphFonts& fonts, std::string_view line) {
    std::vector<Run> runs;
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t at = pos;
        TTF_Font* font = fonts.For(Utf8::Next(line, pos));
        if (runs.empty() || runs.back().font != font)
            runs.push_back({at, pos, font, nullptr, 0});
        else
            runs.back().end = pos;
    }
    return runs;
}

SurfacePtr renderPiece(TTF_Font* font, std::string_view piece) {
    // SDL_ttf wants a terminated string, which a slice of a larger text is not, hence the copy.
    const std::string text(piece);
    return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), kWhite));
}

// One line, white with coverage in alpha. Stretches in fallback fonts are
// set side by side on the UI font's baseline.
SurfacePtr renderLine(const GlyphFonts& fonts, std::string_view line) {
    if (line.empty())
        return nullptr;
    std::vector<Run> runs = splitRuns(fonts, line);
    TTF_Font* primary = fonts.primary();
    // A line wholly in the UI font needs no joining, so its surface is returned as rendered.
    if (runs.size() == 1 && runs.front().font == primary)
        return renderPiece(primary, line);
    int width = 0;
    for (Run& run : runs) {
        // A fallback font is valid until the next one is asked for: use it at once.
        std::size_t pos = run.begin;
        TTF_Font* font = fonts.For(Utf8::Next(line, pos));
        run.pixels = renderPiece(font, line.substr(run.begin, run.end - run.begin));
        // Ascent is the distance from a surface's top to its baseline, so the difference lines the
        // baselines up: with 20 for the UI font and 16 for the fallback, the piece sits 4 pixels
        // down.
        run.y = TTF_FontAscent(primary) - TTF_FontAscent(font);
        // A run that failed to render adds no width and is skipped below, so the remaining runs
        // close up.
        if (run.pixels)
            width += run.pixels->w;
    }
    const int height = TTF_FontHeight(primary);
    if (width <= 0 || height <= 0)
        return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out)
        return nullptr;
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (const Run& run : runs) {
        SDL_Surface* piece = run.pixels.get();
        if (piece == nullptr)
            continue;
        SDL_Rect at{x, run.y, piece->w, piece->h};
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(piece, nullptr, out.get(), &at);
        // SDL writes the clipped rectangle back into `at`, so the step uses the piece's own width.
        x += piece->w;
    }
    return out;
}

}  // namespace

TextCache::Block TextCache::Get(const TextRequest& request, std::uint64_t frame) {
    auto [it, added] = entries_.try_emplace(request.cacheKey);
    Entry& entry = it->second;
    // The text and its lines are not compared, so a caller that changes them must change `version`
    // too. `added` is tested because a first request could equal a fresh entry's default values.
    if (added || entry.version != request.version || entry.pixelSize != request.pixelSize ||
        entry.lineHeight != request.lineHeight || entry.horizontal != request.horizontal) {
        // Stored before building, so a build that fails is not tried again each frame, only once
        // the request differs.
        entry.version = request.version;
        entry.pixelSize = request.pixelSize;
        entry.lineHeight = request.lineHeight;
        entry.horizontal = request.horizontal;
        build(request, entry);
    }
    entry.lastUsed = frame;
    return {entry.texture.get(), entry.width, entry.height, entry.generation};
}

void TextCache::Evict(std::uint64_t frame, std::uint64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With maxAge 120, a block last used in frame 100 stays in frame 220 and goes in frame
        // 221. The subtraction is unsigned: `frame` must not be behind lastUsed, or the age wraps
        // to a huge number.
        if (frame - it->second.lastUsed > maxAge) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::build(const TextRequest& request, Entry& entry) {
    const StartupProfile::Scope phase("text render");
    ++builds_;
    // Counted before use, so the first build is 1 and 0 means never built. A build that ends early
    // takes a number as well.
    entry.generation = builds_;
    // Cleared first, so each early return below leaves an empty block and not the old text.
    entry.texture.reset();
    entry.width = entry.height = 0;
    const GlyphFonts fonts = FontLibrary::Instance().Fonts(request.pixelSize);
    TTF_Font* font = fonts.primary();
    if (font == nullptr || request.lines == nullptr || request.lines->empty())
        return;
    std::vector<SurfacePtr> rendered;
    rendered.reserve(request.lines->size());
    int width = 0;
    for (const TextLine& line : *request.lines) {
        SurfacePtr surface =
            renderLine(fonts, request.text.substr(line.begin, line.end - line.begin));
        if (surface)
            width = std::max(width, surface->w);
        // Lines without a surface are kept as null, so that the index still gives the line's place
        // and blank lines keep their height.
        rendered.push_back(std::move(surface));
    }
    const auto lines = static_cast<float>(rendered.size());
    // Rounded up so that a fractional total loses no row: 3 lines of 20.5 pixels need 62.
    const int height = static_cast<int>(std::ceil(lines * request.lineHeight));
    if (width <= 0 || height <= 0)
        return;
    SurfacePtr block(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block)
        return;
    // White where transparent too, so that blending lines in keeps edges white.
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i].get();
        if (line == nullptr)
            continue;
        // Lines are aligned within the widest one: in a block 100 wide, a line of 60 starts at 20
        // when centred and at 40 when right-aligned.
        int x = 0;
        if (request.horizontal == TextHorizontal::Center)
            x = (width - line->w) / 2;
        else if (request.horizontal == TextHorizontal::Right)
            x = width - line->w;
        const float top =
            static_cast<float>(i) * request.lineHeight + (request.lineHeight - fontHeight) / 2;
        SDL_Rect at{x, static_cast<int>(std::lround(top)), line->w, line->h};
        // Blending, unlike a plain copy, keeps what an earlier line drew where a small line height
        // makes two lines overlap.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, block.get(), &at);
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, block.get()));
    if (!entry.texture)
        return;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    // Set only once the texture exists, so a null texture comes with a size of 0.
    entry.width = width;
    entry.height = height;
}

}  // namespace engine
