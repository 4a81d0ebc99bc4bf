#include "WindowApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "AppStartup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SdlInput.h"
#include "engine/ui/UiRenderer.h"

namespace {

// Longer frames (a stall, a debugger) count as this much game time.
constexpr float kMaxFrameTime = 0.1f;
constexpr Uint32 kFrameMillis = 16;
constexpr engine::Color kBars{0.08f, 0.08f, 0.09f, 1};

class WindowLoop {
public:
    explicit WindowLoop(engine::Window& window) : window_(window) {}

    void Run(engine::Engine& engine) {
        // SDL starts with text input on; the fields ask for it when they edit.
        SDL_StopTextInput();
        Uint64 last = SDL_GetPerformanceCounter();
        while (!engine.hasQuit()) {
            const Uint32 started = SDL_GetTicks();
            pump(engine);
            const engine::Vector2 drawable = window_.drawableSize();
            engine::Screen::SetOutputSize(static_cast<int>(drawable.x),
                                          static_cast<int>(drawable.y));
            const Uint64 now = SDL_GetPerformanceCounter();
            const float dt =
                static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
            last = now;
            engine.Step(std::min(dt, kMaxFrameTime));
            ui_.Render(window_.renderer(), kBars);
            window_.Present();
            text_.SyncTextInput(pixelsPerPoint());
            const Uint32 spent = SDL_GetTicks() - started;
            if (spent < kFrameMillis)
                SDL_Delay(kFrameMillis - spent);
        }
    }

private:
    void pump(engine::Engine& engine) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                engine::Application::Quit();
                continue;
            }
            if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine.SetPaused(true);
                else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                    engine.SetPaused(false);
            }
            auto input = engine::SdlInput::Translate(
                event, [this](engine::Vector2 p) { return window_.ToPixels(p); });
            if (input)
                engine::Input::Enqueue(std::move(*input));
        }
    }

    float pixelsPerPoint() const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_.sdl(), &w, &h);
        return w > 0 ? window_.drawableSize().x / static_cast<float>(w) : 1.0f;
    }

    engine::Window& window_;
    engine::UiRenderer ui_;
    engine::SdlInput text_;
};

// SDL falls back to drivers that show nothing when there is no display; a
// window there would run unseen until killed. Asked for by name, they are used.
bool showsNothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr)
        return false;
    const std::string name = driver;
    return name == "offscreen" || name == "dummy";
}

}  // namespace

std::optional<int> WindowApp::Run(const AppOptions& options) {
    auto window = engine::Window::Open("数独", engine::Canvas::kDefaultReference);
    if (!window || showsNothing())
        return std::nullopt;
    engine::Engine engine;
    engine::Input::Reset();
    engine::EventSystem::EnsureCurrent();
    const std::string scene = AppStartup::FirstScene(options);
    if (!engine::SceneManager::LoadScene(scene)) {
        std::fprintf(stderr, "shudu: cannot open scene %s\n", scene.c_str());
        return 1;
    }
    AppStartup::StartShell();
    WindowLoop(*window).Run(engine);
    return 0;
}
