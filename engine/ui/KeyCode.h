#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the UI listens to. Digits of the number row and of the keypad are
// kept apart, as the platform reports them; DigitOf reads either.
enum class KeyCode {
    None,
    Escape,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Tab,
    Space,
    Home,
    End,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    N,
};

// 0..9 for a digit key of either kind.
std::optional<int> DigitOf(KeyCode key);
bool IsArrow(KeyCode key);

// Names as playtest scripts write them, case-insensitive: "Escape" (also
// "Esc", "Back"), "Enter" (also "Return"), "KeypadEnter", "Backspace",
// "Delete", "Tab", "Space", "Home", "End", "Up", "Down", "Left", "Right",
// "0".."9", "Keypad0".."Keypad9", "N". nullopt for other texts.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The first name above for the key; "None" for KeyCode::None.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
