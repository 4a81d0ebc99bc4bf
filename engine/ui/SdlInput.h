#pragma once

#include <functional>
#include <optional>

#include <SDL.h>

#include "engine/render/Vector2.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/KeyCode.h"

namespace engine {

// The window's side of input: SDL events as InputEvents, and the platform's
// text input switched on while a text field edits.
class SdlInput {
public:
    // `toPixels` maps window points (mouse coordinates) to output pixels.
    // nullopt for events the UI does not use.
    static std::optional<InputEvent> Translate(const SDL_Event& event,
                                               const std::function<Vector2(Vector2)>& toPixels);
    static KeyCode KeyFromSdl(SDL_Keycode key);

    // Starts or stops SDL text input (and so the IME) to follow
    // Input::textInputActive(), with the candidate window at the field.
    // `pixelsPerPoint` is the drawable size over the window size.
    void SyncTextInput(float pixelsPerPoint);

private:
    bool active_ = false;
};

}  // namespace engine
