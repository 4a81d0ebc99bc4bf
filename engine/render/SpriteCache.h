#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/render/SdlHandles.h"

namespace engine {

// Images by resource path ("UI/panel" is content/UI/panel.png), loaded
// through SDL2_image on first use and kept as textures of one SDL renderer.
// The grey form (for the grey material) is made from the same pixels when
// first asked for. A missing or unreadable image is logged once and then
// reads as absent.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // texture is nullptr when the image cannot be had.
    Sprite Get(std::string_view path, bool grey);

private:
    struct Entry {
        SurfacePtr pixels;  // RGBA32, kept to make the grey form
        TexturePtr normal;
        TexturePtr grey;
        bool failed = false;
    };

    Entry& load(std::string_view path);
    TexturePtr makeGrey(SDL_Surface& source);

    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
