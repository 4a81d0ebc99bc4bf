#include "screens/ScreenRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "screens/GameScene.h"
#include "ads/AdManager.h"
#include "screens/Failed.h"
#include "screens/GamePause.h"
#include "screens/LookAD.h"
#include "screens/SelectLevel.h"
#include "screens/Successful.h"
#include "screens/Tips.h"

void RegisterScreenComponents() {
    using engine::ComponentRegistry;

    // Board screen.
    ComponentRegistry::Register<GameScene>("GameScene");

    // Popups: one line per type or bound operation below.
    ComponentRegistry::Register<Successful>("Successful");
    ComponentRegistry::Register<Failed>("Failed");
    ComponentRegistry::Register<GamePause>("GamePause");
    ComponentRegistry::RegisterMethod<GamePause>("onContinue", &GamePause::onContinue);
    ComponentRegistry::Register<LookAD>("LookAD");
    ComponentRegistry::Register<Tips>("Tips");
    ComponentRegistry::RegisterMethod<Tips>("onConfirm", &Tips::onConfirm);
    ComponentRegistry::RegisterMethod<Tips>("onCancel", &Tips::onCancel);
    ComponentRegistry::Register<SelectLevel>("SelectLevel");
    ComponentRegistry::Register<AdManager>("AdManager");
}
