/*
 * Converts SDL events one at a time into the UI's own events, dropping those it has no use for,
 * and keeps SDL's text input in step with whether a field is editing. Translation keeps no state
 * between events. The text input switch remembers what it last asked for and must be called
 * repeatedly to notice a change.
 */
#include "engine/ui/SdlInput.h"

#include <cmath>
#include <string>

#include "engine/ui/Input.h"

namespace engine {
namespace {

Vector2 point(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

KeyCode SdlInput::KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        // The Android back button acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        // Handled on its own because SDL numbers keypad 0 after keypad 9, outside the keypad range
        // below.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_n:
            return KeyCode::N;
        default:
            break;
    }
    // Relies on both enums numbering their digits in sequence: SDLK_7 is 7 past SDLK_0 and so
    // becomes Alpha0 + 7.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    return KeyCode::None;
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event,
                                              const std::function<Vector2(Vector2)>& toPixels) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events, marked by SDL_TOUCH_MOUSEID; the flag
            // passes that on.
            return InputEvent::Pointer(Kind::PointerMove,
                                       toPixels(point(event.motion.x, event.motion.y)),
                                       event.motion.which == SDL_TOUCH_MOUSEID);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return InputEvent::Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                toPixels(point(event.button.x, event.button.y)),
                event.button.which == SDL_TOUCH_MOUSEID);
        case SDL_MOUSEWHEEL: {
            // A flipped wheel (natural scrolling) reports reversed values, so the sign is turned
            // back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int x = 0;
            int y = 0;
            // The pointer's place is asked of SDL directly, in window points like the other mouse
            // coordinates, so it goes through toPixels too.
            SDL_GetMouseState(&x, &y);
            return InputEvent::WheelAt(toPixels(point(x, y)),
                                       {flip * static_cast<float>(event.wheel.x),
                                        flip * static_cast<float>(event.wheel.y)});
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                return InputEvent::Pointer(Kind::PointerLeave, {});
            return std::nullopt;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            // Only keys with a KeyCode pass; typed characters arrive separately as SDL_TEXTINPUT.
            if (key == KeyCode::None)
                return std::nullopt;
            return InputEvent::Key(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key,
                                   event.key.repeat != 0);
        }
        case SDL_TEXTINPUT:
            return InputEvent::Text(event.text.text);
        case SDL_TEXTEDITING:
            return InputEvent::Composition(event.edit.text, event.edit.start);
        default:
            return std::nullopt;
    }
}

void SdlInput::SyncTextInput(float pixelsPerPoint) {
    const bool wanted = Input::textInputActive();
    // Acts only on a change, so a call every frame does not restart text input. The field's area
    // is therefore read once, when input is switched on.
    if (wanted == active_)
        return;
    active_ = wanted;
    if (!wanted) {
        SDL_StopTextInput();
        return;
    }
    // SDL takes window points: at 2 pixels per point, pixel 300 becomes 150. A ratio of zero or
    // less counts as 1, which avoids dividing by zero.
    const float scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    const Rect area = Input::textInputArea();
    SDL_Rect rect{static_cast<int>(std::lround(area.x / scale)),
                  static_cast<int>(std::lround(area.y / scale)),
                  static_cast<int>(std::lround(area.width / scale)),
                  static_cast<int>(std::lround(area.height / scale))};
    // Set before the start, so that the field's place is known when the candidate window or
    // on-screen keyboard opens.
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

}  // namespace engine
