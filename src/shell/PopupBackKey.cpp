#include "shell/PopupBackKey.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "shell/BackHandler.h"

void PopupBackKey::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("button", button);
}

void PopupBackKey::OnEnable() {
    BackHandler::_instance.OpenPopup(*this);
}

void PopupBackKey::OnDisable() {
    BackHandler::_instance.ClosePopup(*this);
}

void PopupBackKey::OnBack() {
    engine::Selectable* target = button.get();
    if (target == nullptr)
        return;
    // Submit is the one press every button takes; it presses only a button
    // that is on and interactable.
    engine::BaseEventData submit;
    engine::ExecuteEvents::Execute<engine::ISubmitHandler>(
        &target->gameObject(), [&](engine::ISubmitHandler& h) { h.OnSubmit(submit); });
}
