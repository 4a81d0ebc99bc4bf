/*
 * Turns key presses into clicks on the board screen's own buttons. Attach subscribes OnKey to the
 * event system; OnKey picks a button, directly or through moveSelection for the arrows, and Tap
 * clicks it after checking that a pointer could reach it. The board's state is read here but
 * changed by the buttons' own handlers.
 */
#include "screens/board/BoardKeys.h"

#include <algorithm>
#include <optional>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "screens/GameScene.h"
#include "shell/UIButton.h"

namespace {

// The first arrow press, before any cell was tapped, selects the top left cell.
constexpr int kFirstRow = 8;
constexpr int kFirstColumn = 0;

}  // namespace

BoardKeys::~BoardKeys() {
    // The key listener captures a bare this pointer, so it must be removed before the object goes
    // away.
    Detach();
}

void BoardKeys::Attach() {
    // Dropping an earlier subscription first keeps a second Attach from handling each key twice.
    Detach();
    engine::EventSystem& system = engine::EventSystem::EnsureCurrent();
    system_ = engine::Ref<engine::EventSystem>(system);
    keyListener_ = system.onKey().AddListener([this](engine::KeyCode key) { OnKey(key); });
}

void BoardKeys::Detach() {
    if (engine::EventSystem* system = system_.get())
        system->onKey().RemoveListener(keyListener_);
    system_.reset();
    keyListener_ = 0;
}

void BoardKeys::OnKey(engine::KeyCode key) {
    using engine::KeyCode;
    switch (key) {
        case KeyCode::UpArrow:
            moveSelection(1, 0);  // screen row 8 is the top row
            return;
        case KeyCode::DownArrow:
            moveSelection(-1, 0);
            return;
        case KeyCode::LeftArrow:
            moveSelection(0, -1);
            return;
        case KeyCode::RightArrow:
            moveSelection(0, 1);
            return;
        case KeyCode::Delete:
        case KeyCode::Backspace:
            if (UIButton* button = screen_._btnDelete.get())
                Tap(*button);
            return;
        case KeyCode::N:
            if (UIButton* button = screen_._btnNotes.get())
                Tap(*button);
            return;
        default:
            break;
    }
    const std::optional<int> digit = engine::DigitOf(key);
    // The pad array starts at 0, so key 7 presses _btnShuzi[6]. Key 0 is rejected here; it would
    // index before the array.
    if (digit && *digit >= 1 && *digit <= 9) {
        if (UIButton* button = screen_._btnShuzi[static_cast<std::size_t>(*digit - 1)].get())
            Tap(*button);
    }
}

void BoardKeys::moveSelection(int dRow, int dCol) {
    int row = kFirstRow;
    int col = kFirstColumn;
    // A negative _clickGrid means no cell is selected, and then any arrow goes to the start cell
    // whatever its direction. Otherwise _clickGrid is the column. Clamping stops at the edges: Up
    // from row 8 stays on row 8 and taps the same cell again.
    if (screen_._clickGrid >= 0) {
        row = std::clamp(screen_._clickRow + dRow, 0, 8);
        col = std::clamp(screen_._clickGrid + dCol, 0, 8);
    }
    auto& cell = screen_._allGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (UIButton* button = cell.get())
        Tap(*button);
}

bool BoardKeys::Tap(UIButton& button) {
    engine::EventSystem* system = engine::EventSystem::current();
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (system == nullptr || rect == nullptr || !button.isActiveAndEnabled())
        return false;
    const engine::Vector2 centre = rect->ScreenRect().center();
    engine::GameObject* top = system->RaycastTop(centre);
    // The topmost object may be a child of the button, such as its label, so the object that would
    // handle the click is compared, not the hit itself. A popup lying over the button gives
    // another handler or none, and the key does nothing.
    if (top == nullptr || engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(
                              top) != &button.gameObject())
        return false;
    engine::PointerEventData tap;
    // Press and release share one position, so the event describes a tap without a drag.
    tap.position = centre;
    tap.pressPosition = centre;
    tap.clickCount = 1;
    tap.eligibleForClick = true;
    button.OnPointerClick(tap);
    return true;
}
