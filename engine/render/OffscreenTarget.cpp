/*
 * Builds a drawing target in memory as a chain: an RGBA surface, a software renderer on it, then
 * the Renderer over that. A failure ends the chain early, so valid() stays false. Saving and pixel
 * reads use the surface directly.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/EngineLog.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError(fmt::format("Offscreen target of {} x {} pixels refused", width, height));
        return;
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface_)
        sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    // Also true when the surface failed, as sdl_ is then still empty.
    if (!sdl_) {
        Debug::LogError(fmt::format("Offscreen target of {} x {} pixels cannot be made: {}", width,
                                    height, SDL_GetError()));
        return;
    }
    renderer_.emplace(sdl_.get());
}

bool OffscreenTarget::SavePng(const std::string& file) const {
    if (!surface_)
        return false;
    if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
        Debug::LogError(fmt::format("Screenshot {} cannot be written: {}", file, IMG_GetError()));
        return false;
    }
    return true;
}

Color OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return Color::Clear();
    // Rows lie pitch bytes apart, which can be more than width * 4. RGBA32 means byte order R, G,
    // B, A on every platform.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint8* px = row + static_cast<std::ptrdiff_t>(x) * 4;
    return Color::FromRGBA8(px[0], px[1], px[2], px[3]);
}

}  // namespace engine
