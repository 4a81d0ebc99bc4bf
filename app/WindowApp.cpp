#include "WindowApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "AppStartup.h"
#include "FrameStats.h"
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
// A picture unchanged for kLivelyFrames is compared every kQuietCompareEvery frames.
constexpr int kLivelyFrames = 6;
constexpr unsigned kQuietCompareEvery = 2;

// The game steps every frame as it always has (its clock and timers advance
// in Update); what is new is that a frame whose picture equals the one shown
// is neither drawn nor presented, and that the time between frames is spent
// asleep in SDL's event wait rather than in a fixed delay.
//
// Finding out whether the picture changed means recording the frame and
// comparing it. A screen that has shown the same picture for a while is
// compared every other frame only, so a change that comes by itself (a
// timer's) may show one frame late; after input, or while the picture
// changes, every frame is compared and drawn.
class WindowLoop {
public:
    explicit WindowLoop(engine::Window& window) : window_(window) {}

    void Run(engine::Engine& engine) {
        // SDL starts with text input on; the fields ask for it when they edit.
        SDL_StopTextInput();
        Uint64 last = SDL_GetPerformanceCounter();
        Uint32 due = SDL_GetTicks();
        while (!engine.hasQuit()) {
            sleepUntil(due, engine);
            due = SDL_GetTicks() + kFrameMillis;
            stats_.FrameStarted();
            pump(engine);
            const engine::Vector2 drawable = window_.drawableSize();
            engine::Screen::SetOutputSize(static_cast<int>(drawable.x),
                                          static_cast<int>(drawable.y));
            const Uint64 now = SDL_GetPerformanceCounter();
            const float dt =
                static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
            last = now;
            engine.Step(std::min(dt, kMaxFrameTime));
            const bool drawn = showIfChanged();
            stats_.FrameEnded(drawn, drawn ? window_.retained().damage().area() : 0);
            text_.SyncTextInput(pixelsPerPoint());
        }
    }

private:
    // True when the frame was drawn and presented.
    bool showIfChanged() {
        bool drawn = false;
        if (exposed_ || lively_ > 0 || ++quietFrames_ % kQuietCompareEvery == 0) {
            ui_.Record(window_.renderer(), kBars);
            drawn = window_.PresentChanges(exposed_);
        }
        exposed_ = false;
        lively_ = drawn ? kLivelyFrames : std::max(lively_ - 1, 0);
        return drawn;
    }

    // Events that come meanwhile are taken in as they come.
    void sleepUntil(Uint32 due, engine::Engine& engine) {
        for (Uint32 now = SDL_GetTicks(); !SDL_TICKS_PASSED(now, due); now = SDL_GetTicks()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(due - now)) == 1)
                handle(event, engine);
        }
    }

    void pump(engine::Engine& engine) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event, engine);
    }

    void handle(const SDL_Event& event, engine::Engine& engine) {
        if (event.type == SDL_QUIT) {
            engine::Application::Quit();
            return;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            exposed_ = true;  // the kept picture is gone
        if (event.type == SDL_WINDOWEVENT)
            windowEvent(event.window.event, engine);
        auto input = engine::SdlInput::Translate(
            event, [this](engine::Vector2 p) { return window_.ToPixels(p); });
        if (input) {
            engine::Input::Enqueue(std::move(*input));
            lively_ = kLivelyFrames;
        }
    }

    void windowEvent(Uint8 what, engine::Engine& engine) {
        switch (what) {
            case SDL_WINDOWEVENT_MINIMIZED:
                engine.SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                engine.SetPaused(false);
                exposed_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                exposed_ = true;
                break;
            default:
                break;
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
    FrameStats stats_;
    bool exposed_ = true;
    // Frames still compared one by one since the last input or change.
    int lively_ = 0;
    unsigned quietFrames_ = 0;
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
