#pragma once

#include <map>
#include <utility>

#include <SDL.h>

#include "engine/render/SdlHandles.h"

namespace engine {

// Anti-aliased quarter discs and quarter rings (white, coverage in alpha) for
// rounded rectangles, one texture per radius and stroke width, drawn
// mirrored into the four corners and tinted by the caller.
class CornerCache {
public:
    explicit CornerCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The top-left corner, radius × radius pixels; `stroke` 0 is a filled
    // quarter disc. nullptr when the texture cannot be made.
    SDL_Texture* Get(int radius, int stroke);

private:
    TexturePtr make(int radius, int stroke);

    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, TexturePtr> corners_;
};

}  // namespace engine
