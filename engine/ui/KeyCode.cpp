/*
 * Maps keys to digits and to script names and back. Both name lookups walk the same small table
 * from the top, so the order of its entries decides which name a key reports, while any of its
 * names finds the key. The digit lookup uses no table but the order of the enumerators.
 */
#include "engine/ui/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// One spelling of a key; a key with several spellings has several entries. Return is listed as
// "Enter" before "Return", so KeyCodeName gives "Enter".
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// The first entry of a key is its own name.
constexpr std::array kNames{
    NamedKey{"None", KeyCode::None},
    NamedKey{"Escape", KeyCode::Escape},
    NamedKey{"Esc", KeyCode::Escape},
    NamedKey{"Back", KeyCode::Escape},
    NamedKey{"Enter", KeyCode::Return},
    NamedKey{"Return", KeyCode::Return},
    NamedKey{"KeypadEnter", KeyCode::KeypadEnter},
    NamedKey{"Backspace", KeyCode::Backspace},
    NamedKey{"Delete", KeyCode::Delete},
    NamedKey{"Tab", KeyCode::Tab},
    NamedKey{"Space", KeyCode::Space},
    NamedKey{"Home", KeyCode::Home},
    NamedKey{"End", KeyCode::End},
    NamedKey{"Up", KeyCode::UpArrow},
    NamedKey{"Down", KeyCode::DownArrow},
    NamedKey{"Left", KeyCode::LeftArrow},
    NamedKey{"Right", KeyCode::RightArrow},
    NamedKey{"0", KeyCode::Alpha0},
    NamedKey{"1", KeyCode::Alpha1},
    NamedKey{"2", KeyCode::Alpha2},
    NamedKey{"3", KeyCode::Alpha3},
    NamedKey{"4", KeyCode::Alpha4},
    NamedKey{"5", KeyCode::Alpha5},
    NamedKey{"6", KeyCode::Alpha6},
    NamedKey{"7", KeyCode::Alpha7},
    NamedKey{"8", KeyCode::Alpha8},
    NamedKey{"9", KeyCode::Alpha9},
    NamedKey{"Keypad0", KeyCode::Keypad0},
    NamedKey{"Keypad1", KeyCode::Keypad1},
    NamedKey{"Keypad2", KeyCode::Keypad2},
    NamedKey{"Keypad3", KeyCode::Keypad3},
    NamedKey{"Keypad4", KeyCode::Keypad4},
    NamedKey{"Keypad5", KeyCode::Keypad5},
    NamedKey{"Keypad6", KeyCode::Keypad6},
    NamedKey{"Keypad7", KeyCode::Keypad7},
    NamedKey{"Keypad8", KeyCode::Keypad8},
    NamedKey{"Keypad9", KeyCode::Keypad9},
    NamedKey{"N", KeyCode::N},
};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, which a
        // plain char may hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Distance between two enumerators, such as Keypad7 - Keypad0 = 7.
int offset(KeyCode key, KeyCode first) {
    return static_cast<int>(key) - static_cast<int>(first);
}

}  // namespace

// Relies on Alpha0 to Alpha9 and Keypad0 to Keypad9 each being declared in one ascending run.
// Inserting or reordering enumerators within a run would give wrong digits.
std::optional<int> DigitOf(KeyCode key) {
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return offset(key, KeyCode::Alpha0);
    if (key >= KeyCode::Keypad0 && key <= KeyCode::Keypad9)
        return offset(key, KeyCode::Keypad0);
    return std::nullopt;
}

bool IsArrow(KeyCode key) {
    return key == KeyCode::UpArrow || key == KeyCode::DownArrow || key == KeyCode::LeftArrow ||
           key == KeyCode::RightArrow;
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const NamedKey& entry : kNames) {
        // The "None" entry is skipped, so a script naming it gets nullopt like any unknown text.
        // The entry is there for KeyCodeName.
        if (entry.key != KeyCode::None && sameLetters(entry.name, name))
            return entry.key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const NamedKey& entry : kNames) {
        if (entry.key == key)
            return entry.name;
    }
    // Each declared key has an entry, so only a value outside the enum gets here. A new key needs
    // a table entry, or it would be reported as "None".
    return "None";
}

}  // namespace engine
