/*
 * Binds the interactive component types to their template names. A string here has to match what
 * templates write, so renaming one breaks the templates that use it.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRegistration.h"

namespace engine {

void RegisterUiInteractionComponents() {
    ComponentRegistry::Register<Selectable>("Selectable");
    ComponentRegistry::Register<Button>("Button");
    // Makes Button's Press() available by name, in addition to the type itself.
    ComponentRegistry::RegisterMethod<Button>("Press", &Button::Press);
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<EventSystem>("EventSystem");
}

}  // namespace engine
