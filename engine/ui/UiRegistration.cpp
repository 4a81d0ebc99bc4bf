/*
 * Registers the rectangle key and the visual and layout components under their template names,
 * then hands over to the interactive controls, so one call covers both sets. A new visual
 * component needs a line here before templates can name it.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    RegisterRectKey();
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    RegisterUiInteractionComponents();
}

}  // namespace engine
