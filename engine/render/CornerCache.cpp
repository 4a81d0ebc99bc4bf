/*
 * Rasterises white corner textures whose alpha is the share of each pixel inside a quarter disc or
 * ring. Get looks in the map first and calls make only on a miss; the map keeps ownership, so
 * callers must not destroy the pointer they get.
 */
#include "engine/render/CornerCache.h"

#include <algorithm>

namespace engine {

SDL_Texture* CornerCache::Get(int radius, int stroke) {
    const auto key = std::make_pair(radius, stroke);
    if (auto it = corners_.find(key); it != corners_.end())
        return it->second.get();
    TexturePtr made = make(radius, stroke);
    SDL_Texture* raw = made.get();
    // A failed make is stored too: later calls for this key find the null entry and return nullptr
    // without trying again.
    corners_.emplace(key, std::move(made));
    return raw;
}

TexturePtr CornerCache::make(int radius, int stroke) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    const float outer = static_cast<float>(radius);
    // A stroke as wide as the radius gives inner 0, so the ring fills up into a quarter disc.
    const float inner = stroke > 0 ? std::max(0.0f, outer - static_cast<float>(stroke)) : 0.0f;
    constexpr int kSamples = 4;  // per axis
    SDL_LockSurface(surface.get());
    for (int y = 0; y < radius; ++y) {
        auto* row =
            static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < radius; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Distance from the disc's centre, the corner's inner end.
                    const float dx = outer - (static_cast<float>(x) + (sx + 0.5f) / kSamples);
                    const float dy = outer - (static_cast<float>(y) + (sy + 0.5f) / kSamples);
                    const float d2 = dx * dx + dy * dy;
                    if (d2 <= outer * outer && (stroke == 0 || d2 >= inner * inner))
                        ++covered;
                }
            }
            Uint8* px = row + static_cast<std::ptrdiff_t>(x) * 4;
            px[0] = px[1] = px[2] = 255;
            // Of 16 samples, 8 covered give 8 * 255 / 16 = 127, and 16 give 255.
            px[3] = static_cast<Uint8>(covered * 255 / (kSamples * kSamples));
        }
    }
    SDL_UnlockSurface(surface.get());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture)
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
