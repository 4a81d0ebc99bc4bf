#include "engine/render/Window.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/EngineLog.h"
#include "engine/core/StartupProfile.h"

namespace engine {
namespace {

// Mesa's software GL (llvmpipe, softpipe) converts and sends the whole window
// for every frame presented, however little was drawn, and copying a kept
// picture costs it as much again. SDL's own software renderer draws into the
// window's shared-memory image, which keeps its pixels between frames, so
// there only what changed is drawn and sent.
bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
        return false;
    const std::string_view name = info.name;
    if (name.substr(0, 6) != "opengl")
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (text == nullptr)
        return false;
    const std::string_view gl = reinterpret_cast<const char*>(text);
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (gl.find(soft) != std::string_view::npos)
            return true;
    }
    return false;
}

// Mesa reaches a GPU only through a DRM device node (/dev/dri), NVIDIA's
// driver through its own (/dev/nvidiactl): without either, GL here can only
// render in software, and finding that out by making a GL context costs
// about a tenth of a second of start-up.
bool glOnlyInSoftware() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error) &&
           !std::filesystem::exists("/dev/nvidiactl", error);
#else
    return false;
#endif
}

void useSoftwareRenderer() {
    Debug::Log("The GL driver renders in software: the window uses SDL's software renderer");
    // The window's image in shared memory, not a GL texture standing in for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, Vector2 aspect) {
    std::unique_ptr<Window> window(new Window());
    std::optional<StartupProfile::Scope> phase(std::in_place, "sdl video init");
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

    phase.emplace("window");
    window->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window->window_) {
        Debug::LogError(fmt::format("No window: {}", SDL_GetError()));
        return nullptr;
    }
    phase.emplace("renderer");
    // A renderer asked for by name (SDL_RENDER_DRIVER) is kept as it is.
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!named && glOnlyInSoftware()) {
        useSoftwareRenderer();
    } else {
        window->sdlRenderer_.reset(SDL_CreateRenderer(
            window->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (window->sdlRenderer_ && !named && isSoftwareGl(window->sdlRenderer_.get())) {
            window->sdlRenderer_.reset();
            useSoftwareRenderer();
        }
    }
    if (!window->sdlRenderer_)
        window->sdlRenderer_.reset(
            SDL_CreateRenderer(window->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!window->sdlRenderer_) {
        Debug::LogError(fmt::format("No renderer for the window: {}", SDL_GetError()));
        return nullptr;
    }
    window->renderer_.emplace(window->sdlRenderer_.get());
    window->retained_.emplace(*window->renderer_);
    return window;
}

Window::~Window() {
    retained_.reset();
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

bool Window::PresentChanges(bool everything) {
    if (!retained_->Update(everything))
        return false;
    if (retained_->keeping() == RetainedFrame::Keeping::InPlace) {
        // The window's own image holds the picture: send only what changed.
        SDL_RenderFlush(sdlRenderer_.get());
        const DamageRegion& damage = retained_->damage();
        SDL_UpdateWindowSurfaceRects(window_.get(), damage.begin(),
                                     static_cast<int>(damage.size()));
        return true;
    }
    retained_->CopyToOutput();
    Present();
    return true;
}

}  // namespace engine
