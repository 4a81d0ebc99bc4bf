/*
 * Ties the names used in screen templates to C++ component types and to the methods that templates
 * can bind. RegisterGameComponents is the full set: it runs the engine, shell, sound, device and
 * SDK registrations and then the screens' own. The strings are the contract with the templates, so
 * a class or method can be renamed in C++ as long as its string stays the same.
 */
#include "screens/ScreenRegistration.h"

#include "ads/AdFeedDrawControl.h"
#include "ads/AdManager.h"
#include "ads/BannerFreePopup.h"
#include "backend/WebRequestWrapper.h"
#include "diagnostics/ReportExceptionBusiness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/headless/EventCounter.h"
#include "engine/ui/UiRegistration.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/AnySDKMono.h"
#include "screens/Agreement.h"
#include "screens/Failed.h"
#include "screens/FirstAgreement.h"
#include "screens/GamePause.h"
#include "screens/GameScene.h"
#include "screens/GameSetting.h"
#include "screens/LevelItem.h"
#include "screens/LoadScene.h"
#include "screens/LookAD.h"
#include "screens/PrivacyPolicy.h"
#include "screens/SelectLevel.h"
#include "screens/StartGame.h"
#include "screens/Successful.h"
#include "screens/Tips.h"
#include "shell/ShellRegistration.h"
#include "shell/sound.h"

void RegisterScreenComponents() {
    using engine::ComponentRegistry;

    // Boot scene, the exception reporter beside its SDK receiver, and the
    // surviving ad manager it places.
    ComponentRegistry::Register<LoadScene>("LoadScene");
    // This type supplies its own registration function, so its template name is not visible here.
    ReportExceptionBusiness::Register();
    ComponentRegistry::Register<WebRequestWrapper>("WebRequestWrapper");
    ComponentRegistry::Register<AdManager>("AdManager");
    ComponentRegistry::Register<AdFeedDrawControl>("AdFeedDrawControl");
    ComponentRegistry::Register<BannerFreePopup>("BannerFreePopup");

    // Start screen and its consent and document popups.
    ComponentRegistry::Register<StartGame>("StartGame");
    ComponentRegistry::Register<FirstAgreement>("FirstAgreement");
    ComponentRegistry::Register<Agreement>("Agreement");
    ComponentRegistry::Register<PrivacyPolicy>("PrivacyPolicy");

    // Level select screen.
    ComponentRegistry::Register<SelectLevel>("SelectLevel");
    ComponentRegistry::Register<LevelItem>("LevelItem");

    // Board screen.
    ComponentRegistry::Register<GameScene>("GameScene");

    // Popups: one line per type or bound operation below.
    ComponentRegistry::Register<Successful>("Successful");
    ComponentRegistry::Register<Failed>("Failed");
    ComponentRegistry::Register<GamePause>("GamePause");
    // A bound method needs its own entry besides the component's: registering the type does not by
    // itself make "onContinue" known to a template.
    ComponentRegistry::RegisterMethod<GamePause>("onContinue", &GamePause::onContinue);
    ComponentRegistry::Register<GameSetting>("GameSetting");
    // The string has to match the template's binding exactly, including the capital O that the
    // neighbouring "onContinue" does not have.
    ComponentRegistry::RegisterMethod<GameSetting>("OnInvitationCodeChange",
                                                   &GameSetting::OnInvitationCodeChange);
    ComponentRegistry::Register<LookAD>("LookAD");
    ComponentRegistry::Register<Tips>("Tips");
    // Tips binds three operations by name, so a new button handler set up in its template needs a
    // further line here.
    ComponentRegistry::RegisterMethod<Tips>("onConfirm", &Tips::onConfirm);
    ComponentRegistry::RegisterMethod<Tips>("onCancel", &Tips::onCancel);
    ComponentRegistry::RegisterMethod<Tips>("onRefuse", &Tips::onRefuse);
}

void RegisterGameComponents() {
    // Code that builds just part of a scene can call the single steps instead; this function adds
    // no registration of its own beyond them.
    engine::RegisterUiComponents();
    engine::EventCounter::Register();
    RegisterShellComponents();
    sound::Register();
    Velkor::Framework::Device::DeviceMono::Register();
    Velkor::Framework::SDK::AnySDKMono::Register();
    RegisterScreenComponents();
}
