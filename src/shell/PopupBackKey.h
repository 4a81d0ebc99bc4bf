#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// Carried by a popup's root: while the popup is open it holds the back key
// (Escape on desktop), which presses `button` as Enter presses a selected
// button. So the key does exactly what that button does, and nothing while
// the button is off. A popup without a button swallows the key, so that it
// still never reaches the screen behind. The popup opened last gets the key;
// only with no popup open does BackHandler go back through its scene stack.
//
// Template field: "button": path to a Button or UIButton of the popup.
class PopupBackKey : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Selectable> button;

    // The back key reached this popup.
    void OnBack();

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
