/*
 * Keeps one process-wide record of the output size, the requested resolution, full screen and the
 * sleep setting. A resolution request is recorded and also pushed into the canvases that exist at
 * that moment, while an output size is only stored for readers. The push needs a current engine;
 * the record does not.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct State {
    int width = static_cast<int>(Canvas::kDefaultReference.x);
    int height = static_cast<int>(Canvas::kDefaultReference.y);
    Vector2 requested = Canvas::kDefaultReference;
    bool fullScreen = false;
    int requests = 0;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

State& state() {
    static State s;
    return s;
}

void applyToCanvases(Vector2 resolution) {
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        return;
    // The objects kept across scene loads have a scene of their own, so both are walked.
    for (Scene* scene : {&engine->activeScene(), &engine->dontDestroyScene()}) {
        for (const auto& root : scene->roots()) {
            if (root->destroyed())
                continue;
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>(true))
                canvas->referenceResolution = resolution;
        }
    }
}

}  // namespace

int Screen::width() {
    return state().width;
}

int Screen::height() {
    return state().height;
}

void Screen::SetOutputSize(int width, int height) {
    // A size with a zero or negative side is ignored and the previous one stays.
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A rejected request changes nothing and is not counted.
    if (width <= 0 || height <= 0)
        return;
    State& s = state();
    s.requested = {static_cast<float>(width), static_cast<float>(height)};
    s.fullScreen = fullScreen;
    ++s.requests;
    applyToCanvases(s.requested);
}

Vector2 Screen::requestedResolution() {
    return state().requested;
}

bool Screen::fullScreen() {
    return state().fullScreen;
}

int Screen::resolutionRequests() {
    return state().requests;
}

int Screen::sleepTimeout() {
    return state().sleepTimeout;
}

void Screen::setSleepTimeout(int timeout) {
    state().sleepTimeout = timeout;
}

void Screen::Reset() {
    // Only the record goes back; existing canvases keep the resolution they were last given.
    state() = State{};
}

}  // namespace engine
