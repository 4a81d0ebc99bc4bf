#include "engine/render/Window.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/EngineLog.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, Vector2 aspect) {
    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(fmt::format("No window: SDL video cannot start: {}", SDL_GetError()));
        return nullptr;
    }
    window->videoStarted_ = true;

    // As tall as 90 % of the usable display, keeping the canvas's shape.
    int height = 1025;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::max(320, usable.h * 9 / 10);
    const float ratio = aspect.y > 0 ? aspect.x / aspect.y : 720.0f / 1640.0f;
    const int width = std::max(1, static_cast<int>(static_cast<float>(height) * ratio));

    window->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window->window_) {
        Debug::LogError(fmt::format("No window: {}", SDL_GetError()));
        return nullptr;
    }
    window->sdlRenderer_.reset(SDL_CreateRenderer(
        window->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!window->sdlRenderer_)
        window->sdlRenderer_.reset(
            SDL_CreateRenderer(window->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!window->sdlRenderer_) {
        Debug::LogError(fmt::format("No renderer for the window: {}", SDL_GetError()));
        return nullptr;
    }
    window->renderer_.emplace(window->sdlRenderer_.get());
    return window;
}

Window::~Window() {
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::ToPixels(Vector2 windowPoint) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const Vector2 drawable = drawableSize();
    if (w <= 0 || h <= 0)
        return windowPoint;
    return {windowPoint.x * drawable.x / static_cast<float>(w),
            windowPoint.y * drawable.y / static_cast<float>(h)};
}

void Window::Present() {
    SDL_RenderPresent(sdlRenderer_.get());
}

}  // namespace engine
