/*
 * Ties component classes to the text names by which templates ask for them, so a name changed here
 * must change in the templates too.
 */
#include "shell/ShellRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/BackList.h"
#include "shell/BackListener.h"
#include "shell/PopupBackKey.h"
#include "shell/ScreenResolution.h"
#include "shell/TouchOutSideEx.h"
#include "shell/UIButton.h"

void RegisterShellComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIButton>("UIButton");
    // UIButton also gets its Press method registered by name, not just its type.
    ComponentRegistry::RegisterMethod<UIButton>("Press", &UIButton::Press);
    ComponentRegistry::Register<TouchOutSideEx>("TouchOutSideEx");
    ComponentRegistry::Register<BackListener>("BackListener");
    ComponentRegistry::Register<BackList>("BackList");
    ComponentRegistry::Register<PopupBackKey>("PopupBackKey");
    ComponentRegistry::Register<ScreenResolution>("ScreenResolution");
}
