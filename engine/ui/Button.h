#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class FieldReader;

// A push button: a click or Enter while it is selected raises onClick, if it
// is interactable. Submit flashes the pressed state for one fade.
//
// Template fields: those of Selectable, and "onClick": a binding or a list.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<>& onClick() { return onClick_; }

    // As a click, when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Deserialize(FieldReader& fields) override;

protected:
    Routine FinishSubmit();

private:
    Event<> onClick_;
};

}  // namespace engine
