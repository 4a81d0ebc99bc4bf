/*
 * Turns taps, drags, wheel turns, keys and text into queued input events and steps the runtime so
 * that they are delivered. The queueing methods PressAt, ReleaseAt and MoveTo step nothing; the
 * composite gestures put frames between them and end in settle. Input, Screen and EventSystem are
 * reached through static calls, so drivers share their state and the constructor resets the first
 * two.
 */
#include "engine/headless/HeadlessDriver.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/EventCounter.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/ObjectPath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

// Components are registered here, so templates that name them should be built after the driver
// exists.
HeadlessDriver::HeadlessDriver(HeadlessRuntime& runtime) : runtime_(runtime) {
    RegisterUiComponents();
    EventCounter::Register();
    Input::Reset();
    Screen::Reset();
    EventSystem::EnsureCurrent();
}

// Drops events still queued, so they do not reach whatever uses Input next.
HeadlessDriver::~HeadlessDriver() {
    Input::Reset();
}

GameObject* HeadlessDriver::Find(std::string_view path) {
    return ObjectPath::Resolve(path);
}

// Climbs to the topmost parent, because its Canvas holds the fit from layout units to output
// pixels. A Canvas further down is not consulted. A root without one gets the default reference
// fitted onto itself.
Vector2 HeadlessDriver::ScreenCentre(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent() != nullptr)
        root = root->parent();
    const auto* canvas = root->GetComponent<Canvas>();
    const Letterbox fit =
        canvas != nullptr ? canvas->fit()
                          : Letterbox::Fit(Canvas::kDefaultReference, Canvas::kDefaultReference);
    return fit.ToScreen(RectTransform::WorldRectOf(object).center());
}

GameObject* HeadlessDriver::topAt(Vector2 screenPoint) const {
    EventSystem* events = EventSystem::current();
    return events != nullptr ? events->RaycastTop(screenPoint) : nullptr;
}

void HeadlessDriver::PressAt(Vector2 screenPoint) {
    Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerDown, screenPoint, true));
}

void HeadlessDriver::ReleaseAt(Vector2 screenPoint) {
    Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerUp, screenPoint, true));
}

void HeadlessDriver::MoveTo(Vector2 screenPoint) {
    Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerMove, screenPoint, true));
}

// Three frames in all: press, release and settle. Press and release are stepped apart, so each is
// handled in a frame of its own.
void HeadlessDriver::ClickAt(Vector2 screenPoint) {
    PressAt(screenPoint);
    runtime_.Step();
    ReleaseAt(screenPoint);
    runtime_.Step();
    settle();
}

void HeadlessDriver::settle() {
    runtime_.Step();
}

// An unknown path gives an empty result, which tests false, and no frame is stepped.
HeadlessDriver::ClickResult HeadlessDriver::Click(std::string_view path) {
    GameObject* target = Find(path);
    return target != nullptr ? Click(*target) : ClickResult{};
}

HeadlessDriver::ClickResult HeadlessDriver::Click(GameObject& object) {
    ClickResult result{&object, ScreenCentre(object), nullptr};
    // Asked before the click, since the frames it steps may open, close or move what lies at the
    // point.
    result.hit = topAt(result.at);
    ClickAt(result.at);
    return result;
}

HeadlessDriver::ClickResult HeadlessDriver::Hold(std::string_view path, float seconds) {
    GameObject* target = Find(path);
    return target != nullptr ? Hold(*target, seconds) : ClickResult{};
}

HeadlessDriver::ClickResult HeadlessDriver::Hold(GameObject& object, float seconds) {
    ClickResult result{&object, ScreenCentre(object), nullptr};
    result.hit = topAt(result.at);
    PressAt(result.at);
    runtime_.Step();
    // Comes on top of the press frame: holding 0.5 s at 0.1 s a frame steps 1 + 5 frames before
    // the release is queued.
    runtime_.RunFor(seconds);
    ReleaseAt(result.at);
    runtime_.Step();
    settle();
    return result;
}

// Steps below 1 become 1, which also keeps the division below from dividing by zero.
void HeadlessDriver::Drag(Vector2 from, Vector2 to, int steps) {
    if (steps < 1)
        steps = 1;
    PressAt(from);
    runtime_.Step();
    // Starts at 1 because the press already covered `from`, and ends at t = 1, exactly the
    // fraction for `to`. With 5 steps from x = 0 to x = 100 the moves go to 20, 40, 60, 80 and
    // 100.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * t);
        runtime_.Step();
    }
    ReleaseAt(to);
    runtime_.Step();
    settle();
}

void HeadlessDriver::Scroll(Vector2 at, Vector2 lines) {
    Input::Enqueue(InputEvent::WheelAt(at, lines));
    runtime_.Step();
    settle();
}

// Down and up are stepped in separate frames, so the key is held for one whole frame.
void HeadlessDriver::Key(KeyCode key) {
    Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyDown, key));
    runtime_.Step();
    Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyUp, key));
    runtime_.Step();
    settle();
}

bool HeadlessDriver::Key(std::string_view name) {
    const auto key = KeyCodeFromName(name);
    if (!key)
        return false;
    Key(*key);
    return true;
}

// Queues the whole text as one event, with no key events for its characters.
void HeadlessDriver::Type(std::string_view text) {
    Input::Enqueue(InputEvent::Text(std::string(text)));
    runtime_.Step();
    settle();
}

bool HeadlessDriver::Screenshot(const std::string& file) {
    return engine::Screenshot(file, Screen::width(), Screen::height());
}

}  // namespace engine
