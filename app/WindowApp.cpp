#include "WindowApp.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <SDL.h>

#include "AppStartup.h"
#include "FrameStats.h"
#include "StartupWatch.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/LoopPacer.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupProfile.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SdlInput.h"
#include "engine/ui/UiRenderer.h"

namespace {

constexpr Uint32 kFrameMillis = 16;
constexpr engine::Color kBars{0.08f, 0.08f, 0.09f, 1};
// A picture unchanged for kLivelyFrames is compared every kQuietCompareEvery frames.
constexpr int kLivelyFrames = 6;
constexpr unsigned kQuietCompareEvery = 2;
// The boot scene's routine counts frames, not time, over a still picture, so
// pacing its frames to kFrameMillis only holds the start screen back (two
// frames' worth, a third of the start-up). Its first kUnpacedBootFrames
// frames therefore follow each other at once while something is due at once;
// a boot that waits longer (a backend slow to answer) is paced as usual, so
// it never spins.
constexpr int kUnpacedBootFrames = 8;

// Frames come at most every kFrameMillis, and only when something is due
// (engine::LoopPacer): the loop sleeps in SDL's event wait until then or
// until an event comes (input, the window, a wake-up pushed from another
// thread or a signal: LoopWake).
//
// A frame whose picture equals the one shown is neither drawn nor
// presented. Finding out means recording the frame and comparing it; while
// frames follow each other, a picture unchanged for a while is compared
// every other frame only, so a change may show one frame late; after input,
// a sleep, or while the picture changes, every frame is compared.
class WindowLoop {
public:
    // `bootScene`: the boot scene's name when the loop starts with it, else
    // empty (kUnpacedBootFrames).
    WindowLoop(engine::Window& window, std::string bootScene)
        : window_(window),
          wakeEvent_(SDL_RegisterEvents(1)),
          unpacedLeft_(bootScene.empty() ? 0 : kUnpacedBootFrames),
          bootScene_(std::move(bootScene)) {}

    void Run(engine::Engine& engine) {
        // SDL starts with text input on; the fields ask for it when they edit.
        SDL_StopTextInput();
        installWaker();
        Uint64 last = SDL_GetPerformanceCounter();
        Uint64 frameStart = SDL_GetTicks64();
        Wait wait;
        while (!engine.hasQuit()) {
            stats_.FrameStarted();
            const bool pumped = pump(engine);
            pacer_.Woke(wait.idle, wait.asleep, wait.eventTaken || pumped);
            const engine::Vector2 drawable = window_.drawableSize();
            engine::Screen::SetOutputSize(static_cast<int>(drawable.x),
                                          static_cast<int>(drawable.y));
            const Uint64 now = SDL_GetPerformanceCounter();
            const float dt =
                static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
            last = now;
            {
                const engine::StartupProfile::Scope phase("frame step");
                engine.Step(pacer_.StepTime(dt));
            }
            const bool drawn = showIfChanged(wait.idle);
            stats_.FrameEnded(drawn, drawn ? window_.retained().damage().area() : 0);
            startup_.FrameEnded(drawn);
            text_.SyncTextInput(pixelsPerPoint());
            const double due = pacer_.SecondsToSleep(engine);
            if (startup_.Settled(due) || unpacedBootFrame(due)) {
                wait = {};
                frameStart = SDL_GetTicks64();
                continue;
            }
            wait = sleepUntilDue(frameStart, due, engine);
            frameStart = SDL_GetTicks64();
        }
        engine::LoopWake::SetWaker({});
    }

private:
    struct Wait {
        bool idle = false;        // longer than a frame, or until an event
        bool eventTaken = false;  // ended by an event rather than by its time
        float asleep = 0;         // seconds spent in the event wait
    };

    // Whether the frame just ended is a boot frame the next follows at once.
    bool unpacedBootFrame(double due) {
        if (unpacedLeft_ == 0 || due > 0)
            return false;
        if (engine::SceneManager::GetActiveScene().name() != bootScene_) {
            unpacedLeft_ = 0;
            return false;
        }
        --unpacedLeft_;
        return true;
    }

    // Another thread's (or a signal's) wake-up: one event in the queue at a time.
    void installWaker() {
        if (wakeEvent_ == static_cast<Uint32>(-1))
            return;
        engine::LoopWake::SetWaker([this] {
            if (wakePending_.exchange(true))
                return;
            SDL_Event event{};
            event.type = wakeEvent_;
            if (SDL_PushEvent(&event) != 1)
                wakePending_ = false;
        });
    }

    // Sleeps until `due` seconds from now, and at least until the frame that
    // began at frameStart has lasted kFrameMillis; an event ends the wait at
    // the end of that frame time. Events are taken in as they come.
    Wait sleepUntilDue(Uint64 frameStart, double due, engine::Engine& engine) {
        const Uint64 paced = frameStart + kFrameMillis;
        const Uint64 begun = SDL_GetTicks64();
        const bool forever = !(due < kLongestSleepSeconds);
        const Uint64 dueAt = forever ? 0 : begun + static_cast<Uint64>(std::ceil(due * 1000.0));
        Uint64 until = forever ? 0 : std::max(paced, dueAt);
        Wait wait;
        wait.idle = forever || dueAt > paced;
        const Uint64 counterStart = SDL_GetPerformanceCounter();
        for (;;) {
            const Uint64 now = SDL_GetTicks64();
            if (until != 0 && now >= until)
                break;
            SDL_Event event;
            const int got = until == 0
                                ? SDL_WaitEvent(&event)
                                : SDL_WaitEventTimeout(&event, static_cast<int>(until - now));
            if (got != 1)
                continue;
            handle(event, engine);
            wait.eventTaken = true;
            until = paced;  // an event is answered in the next frame
        }
        wait.asleep = static_cast<float>(SDL_GetPerformanceCounter() - counterStart) /
                      static_cast<float>(SDL_GetPerformanceFrequency());
        return wait;
    }

    // True when the frame was drawn and presented.
    bool showIfChanged(bool afterSleep) {
        bool drawn = false;
        if (exposed_ || lively_ > 0 || afterSleep || ++quietFrames_ % kQuietCompareEvery == 0) {
            {
                const engine::StartupProfile::Scope phase("frame record");
                ui_.Record(window_.renderer(), kBars);
            }
            const engine::StartupProfile::Scope phase("frame present");
            drawn = window_.PresentChanges(exposed_);
        }
        exposed_ = false;
        lively_ = drawn ? kLivelyFrames : std::max(lively_ - 1, 0);
        return drawn;
    }

    // True when it took an event.
    bool pump(engine::Engine& engine) {
        SDL_Event event;
        bool took = false;
        while (SDL_PollEvent(&event)) {
            handle(event, engine);
            took = true;
        }
        return took;
    }

    void handle(const SDL_Event& event, engine::Engine& engine) {
        if (event.type == wakeEvent_) {
            wakePending_ = false;
            return;
        }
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

    // Waits longer than this are waits for an event (the timeout is an int of ms).
    static constexpr double kLongestSleepSeconds = 3600;

    engine::Window& window_;
    engine::LoopPacer pacer_;
    const Uint32 wakeEvent_;
    std::atomic<bool> wakePending_{false};
    engine::UiRenderer ui_;
    engine::SdlInput text_;
    FrameStats stats_;
    StartupWatch startup_;
    bool exposed_ = true;
    // Frames still compared one by one since the last input or change.
    int lively_ = 0;
    unsigned quietFrames_ = 0;
    int unpacedLeft_;
    const std::string bootScene_;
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
    engine::FontLibrary::FindFaceAhead();
    auto window = engine::Window::Open("数独", engine::Canvas::kDefaultReference);
    if (!window || showsNothing())
        return std::nullopt;
    engine::StartupProfile::Mark("window open");
    engine::Engine engine;
    engine::Input::Reset();
    engine::EventSystem::EnsureCurrent();
    const std::string scene = AppStartup::FirstScene(options);
    if (!engine::SceneManager::LoadScene(scene)) {
        std::fprintf(stderr, "shudu: cannot open scene %s\n", scene.c_str());
        return 1;
    }
    engine::StartupProfile::Mark("first scene loaded");
    AppStartup::StartShell();
    WindowLoop(*window, scene == AppStartup::kBootScene ? scene : std::string()).Run(engine);
    return 0;
}
