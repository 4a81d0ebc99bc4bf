/*
 * Turns queued events into one snapshot of keys and pointer per frame. Enqueue only appends; the
 * first query through current() in a frame takes the queue and replays it, and later queries in
 * that frame read the same result. The text input request stands apart and is read and written
 * without starting a frame. All state is static and unlocked, so it belongs to one thread.
 */
#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct KeySet {
    std::vector<KeyCode> keys;

    bool has(KeyCode key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
    void add(KeyCode key) {
        if (!has(key))
            keys.push_back(key);
    }
    void remove(KeyCode key) { std::erase(keys, key); }
};

struct State {
    std::vector<InputEvent> queued;
    std::vector<InputEvent> frame;
    KeySet held;
    KeySet down;
    KeySet up;
    Vector2 pointer;
    bool pointerPresent = false;
    bool textInput = false;
    Rect textArea;
    // The frame the current events belong to.
    const Engine* engine = nullptr;
    int frameCount = -1;
};

// Held outside State so that Reset, which replaces State, cannot make a serial repeat.
std::uint64_t& serial() {
    static std::uint64_t counter = 0;
    return counter;
}

State& state() {
    static State s;
    return s;
}

void apply(State& s, const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // Tested before the key joins `held`: a second key-down without a release is no new
            // press, even when not marked as a repeat.
            if (!e.repeat && !s.held.has(e.key))
                s.down.add(e.key);
            s.held.add(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            // A tap within one frame ends up in both `down` and `up` but not in `held`, so
            // GetKeyDown still reports it.
            s.held.remove(e.key);
            s.up.add(e.key);
            break;
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::Wheel:
            s.pointer = e.position;
            s.pointerPresent = true;
            break;
        case InputEvent::Kind::PointerLeave:
            s.pointerPresent = false;
            break;
        case InputEvent::Kind::TextInput:
        case InputEvent::Kind::TextComposition:
            break;
    }
}

// Starts the running frame's input on its first look.
State& current() {
    State& s = state();
    const Engine* engine = Engine::Current();
    const int frame = Time::frameCount();
    // The engine is compared too, because a new one may stand at the same frame number.
    if (s.engine == engine && s.frameCount == frame)
        return s;
    s.engine = engine;
    s.frameCount = frame;
    ++serial();
    // Only the edges are cleared; held keys and the pointer carry over from frame to frame.
    s.down.keys.clear();
    s.up.keys.clear();
    s.frame.clear();
    // `frame` was just emptied, so the swap also leaves the queue empty for events that arrive
    // from now on.
    std::swap(s.frame, s.queued);
    for (const InputEvent& e : s.frame)
        apply(s, e);
    return s;
}

}  // namespace

void Input::Enqueue(InputEvent event) {
    state().queued.push_back(std::move(event));
}

// Looks at the state directly, since going through current() would take the very events asked
// about.
bool Input::hasQueued() {
    return !state().queued.empty();
}

const std::vector<InputEvent>& Input::frameEvents() {
    return current().frame;
}

bool Input::GetKey(KeyCode key) {
    return current().held.has(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return current().down.has(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return current().up.has(key);
}

Vector2 Input::pointerPosition() {
    return current().pointer;
}

bool Input::pointerPresent() {
    return current().pointerPresent;
}

void Input::SetTextInputActive(bool active, Rect area) {
    state().textInput = active;
    state().textArea = area;
}

bool Input::textInputActive() {
    return state().textInput;
}

Rect Input::textInputArea() {
    return state().textArea;
}

std::uint64_t Input::frameSerial() {
    current();
    return serial();
}

void Input::Reset() {
    state() = State{};
}

}  // namespace engine
