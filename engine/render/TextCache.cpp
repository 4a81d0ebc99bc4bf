#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/FontLibrary.h"

namespace engine {

TextCache::Block TextCache::Get(const TextRequest& request, std::uint64_t frame) {
    auto [it, added] = entries_.try_emplace(request.cacheKey);
    Entry& entry = it->second;
    if (added || entry.version != request.version || entry.pixelSize != request.pixelSize ||
        entry.lineHeight != request.lineHeight || entry.horizontal != request.horizontal) {
        entry.version = request.version;
        entry.pixelSize = request.pixelSize;
        entry.lineHeight = request.lineHeight;
        entry.horizontal = request.horizontal;
        build(request, entry);
    }
    entry.lastUsed = frame;
    return {entry.texture.get(), entry.width, entry.height};
}

void TextCache::Evict(std::uint64_t frame, std::uint64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::build(const TextRequest& request, Entry& entry) {
    ++builds_;
    entry.texture.reset();
    entry.width = entry.height = 0;
    TTF_Font* font = FontLibrary::Instance().Font(request.pixelSize);
    if (font == nullptr || request.lines == nullptr || request.lines->empty())
        return;
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SurfacePtr> rendered;
    rendered.reserve(request.lines->size());
    int width = 0;
    for (const TextLine& line : *request.lines) {
        const std::string piece(request.text.substr(line.begin, line.end - line.begin));
        SurfacePtr surface;
        if (!piece.empty())
            surface.reset(TTF_RenderUTF8_Blended(font, piece.c_str(), white));
        if (surface)
            width = std::max(width, surface->w);
        rendered.push_back(std::move(surface));
    }
    const auto lines = static_cast<float>(rendered.size());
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
        int x = 0;
        if (request.horizontal == TextHorizontal::Center)
            x = (width - line->w) / 2;
        else if (request.horizontal == TextHorizontal::Right)
            x = width - line->w;
        const float top =
            static_cast<float>(i) * request.lineHeight + (request.lineHeight - fontHeight) / 2;
        SDL_Rect at{x, static_cast<int>(std::lround(top)), line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, block.get(), &at);
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, block.get()));
    if (!entry.texture)
        return;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = width;
    entry.height = height;
}

}  // namespace engine
