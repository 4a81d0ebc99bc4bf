#pragma once

#include <optional>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// A software-rendered RGBA surface: the same draw path as the window, for
// screenshots and pixel tests. Needs no display and no SDL_Init.
class OffscreenTarget {
public:
    // Check valid(): creation fails (logged) for sizes of 0 or when out of memory.
    OffscreenTarget(int width, int height);

    bool valid() const { return renderer_.has_value(); }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Renderer& renderer() { return *renderer_; }

    // Writes the surface as PNG; false (logged) on failure.
    bool SavePng(const std::string& file) const;
    // The pixel at (x, y); transparent black outside the surface.
    Color PixelAt(int x, int y) const;
    SDL_Surface* surface() const { return surface_.get(); }

private:
    SurfacePtr surface_;
    SdlRendererPtr sdl_;
    std::optional<Renderer> renderer_;
};

}  // namespace engine
