/*
 * Takes the player from consent through login to the next scene. Start loads the saved data, wires
 * the controls and either takes the consent as given or opens the consent popup. Login can begin
 * from Start, from an agreeing answer or from the start button, and all three go through
 * beginLogin, which lets a single coroutine run. That coroutine polls UserLogin, which the
 * SDK_LOGIN handler sets, so the answer gets through only while the screen is enabled. Once it is
 * true, the ad services are started and the scene is loaded.
 */
#include "screens/StartGame.h"

#include <memory>

#include "ads/AdManager.h"
#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/Screen.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "screens/FirstAgreement.h"
#include "screens/LoadScene.h"
#include "screens/SaveFailureTip.h"
#include "screens/Tips.h"
#include "shell/GameMgr.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/SoundMgr.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKDefine;

// --- opening the screen --------------------------------------------------

void StartGame::Awake() {
    Instance = engine::Ref<StartGame>(*this);
    // StartLogin writes the 1 after a successful login. Until then the default 0 applies and the
    // player has to press the start button.
    autoLogin = PrefsDataManager::ReadInt(PrefsDefine::AutoLogin, 0) == 1;
}

// Adding and removing both build their listener here, so the removal names the same object, method
// and name as the registration did.
UIEventListener StartGame::loginListener() {
    return UIEventListener::Bind(this, &StartGame::OnSDKLogin, "OnSDKLogin");
}

void StartGame::OnEnable() {
    UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::SDK_LOGIN,
                                                loginListener());
}

void StartGame::OnDisable() {
    UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::SDK_LOGIN,
                                                   loginListener());
}

void StartGame::Start() {
    GameData::instance().GetGameData();
    GameMgr::instance().Init();
    SaveFailureTip::Attach();
    // Has to come before the consent branch below, which ticks Toggle_Agree.
    findControls();

    SoundMgr& sound = SoundMgr::instance();
    // With bNoFirst set, the consent counts as given and no popup opens. bAgree is set directly as
    // well, so this holds even when the toggle was not found.
    if (sound.bNoFirst) {
        if (Toggle_Agree)
            Toggle_Agree->setIsOn(true);
        bAgree = true;
        autoCloseTips();
    } else if (engine::GameObject* popup = openPopup(kConsentPopup)) {
        if (auto* consent = popup->GetComponent<FirstAgreement>()) {
            const engine::Ref<StartGame> self(*this);
            consent->init(engine::WeakCall(self, &StartGame::onAgreement),
                          engine::WeakCall(self, &StartGame::onRefuse));
        }
    }

    sound.playMusic(kMusic, true);

    // Logging in sends the player's account and starts the ad services:
    // never before consent, so an automatic login waits for the agree.
    if (autoLogin && bAgree)
        beginLogin();
}

// The flag is set before the coroutine starts, so a press during an automatic login returns here.
// Retries need no new coroutine: the first one keeps waiting while TryLoginAgain repeats the SDK
// call.
void StartGame::beginLogin() {
    if (UserLogining)
        return;
    UserLogining = true;
    StartCoroutine(StartLogin());
}

void StartGame::findControls() {
    // The group comes first because the buttons and the toggle are searched for beneath it; the
    // note is looked up from the screen itself.
    hideObj = OndrelExtern::Find<engine::GameObject>(*this, kControls);
    tips = OndrelExtern::Find<engine::Text>(*this, "Tips");
    btn_StartGame = OndrelExtern::Find<UIButton>(hideObj.get(), "btn_StartGame");
    Toggle_Agree = OndrelExtern::Find<engine::Toggle>(hideObj.get(), "Toggle");
    btn_yhxy = OndrelExtern::Find<UIButton>(hideObj.get(), "btn_yhxy");
    btn_ysbh = OndrelExtern::Find<UIButton>(hideObj.get(), "btn_ys");

    const engine::Ref<StartGame> self(*this);
    UIButton::AddClick(btn_StartGame, engine::WeakCall(self, &StartGame::onStartGame));
    if (engine::Toggle* box = Toggle_Agree.get()) {
        // The listener holds a reference that can become empty, so a change reported after the
        // screen is gone is dropped.
        box->onValueChanged().AddListener([self](bool isOn) {
            if (self)
                self->onAgree(isOn);
        });
    }
    UIButton::AddClick(btn_yhxy, engine::WeakCall(self, &StartGame::onYhxy));
    UIButton::AddClick(btn_ysbh, engine::WeakCall(self, &StartGame::onYsbh));
}

// --- consent --------------------------------------------------------------

void StartGame::storeConsent(bool agreed) {
    // The consent is saved in one call with the volumes, so the current volumes are passed along
    // to keep them as they are.
    const SoundMgr& sound = SoundMgr::instance();
    ConfigTable::instance().setVol(sound.recMusicV, sound.recSoundV, agreed);
}

// Ticking the box records the consent but starts no login: after a refusal the player still has to
// press the start button, even with autoLogin set.
void StartGame::onAgree(bool isOn) {
    bAgree = isOn;
    storeConsent(bAgree);
}

// bAgree and the stored value are written here too, so the result does not depend on the toggle
// existing or on its listener being called.
void StartGame::setConsent(bool agreed) {
    if (Toggle_Agree)
        Toggle_Agree->setIsOn(agreed);
    bAgree = agreed;
    storeConsent(agreed);
}

// Picks up the automatic login that Start held back for want of consent. Without autoLogin the
// popup just closes and the start button is the way on.
void StartGame::onAgreement() {
    setConsent(true);
    autoCloseTips();
    if (autoLogin)
        beginLogin();
}

// The game stays on this screen: the box can still be ticked later.
void StartGame::onRefuse() {
    setConsent(false);
    autoCloseTips();
}

void StartGame::onYhxy() {
    AnySDK::Instance().ShowAgreementWithLicence();
}

void StartGame::onYsbh() {
    AnySDK::Instance().ShowAgreementWithPrivacy();
}

// The old popup is released before the new one is made, so there is never more than one. If the
// template cannot be made, the slot stays empty and the caller gets nullptr.
engine::GameObject* StartGame::openPopup(const char* path) {
    autoCloseTips();
    engine::GameObject* popup = ResMgr::instance().GetInstance(path);
    if (popup == nullptr)
        return nullptr;
    popup->SetParent(&gameObject());
    _addObj = popup;
    return popup;
}

// Does no harm when nothing is open, so openPopup and the popup callbacks call it without checking
// first.
void StartGame::autoCloseTips() {
    if (engine::GameObject* open = _addObj.get())
        ResMgr::instance().Release(open);
    _addObj.reset();
}

void StartGame::setShowBtn() {
    if (hideObj)
        hideObj->SetActive(true);
    if (tips)
        tips->gameObject().SetActive(false);
}

// --- login ----------------------------------------------------------------

void StartGame::onStartGame() {
    // Without consent a press only opens a tip, and both of its answers merely close it.
    if (!bAgree) {
        if (engine::GameObject* popup = openPopup(kTips)) {
            if (auto* tip = popup->GetComponent<Tips>()) {
                const engine::Ref<StartGame> self(*this);
                tip->Init(kNoConsentTip, engine::WeakCall(self, &StartGame::autoCloseTips),
                          engine::WeakCall(self, &StartGame::autoCloseTips), "提示", false);
            }
        }
        return;
    }
    if (!SoundMgr::instance().bNoFirst)
        storeConsent(true);
    beginLogin();
}

// Used for the first try and for each retry, so the real-name flag is read anew every time. The
// outcome is not returned here but arrives through OnSDKLogin.
void StartGame::login() {
    if (LoadScene::AutoLoginWithRealName) {
        VKLog::Info("StartLogin With RealName");
        AnySDK::Instance().Login();
    } else {
        VKLog::Info("StartLogin Without RealName");
        AnySDK::Instance().LoginWithoutRealnameAuth();
    }
}

// The answer may arrive inside the login call (the standalone SDK answers at
// once): the first check then sees it.
engine::Routine StartGame::StartLogin() {
    login();
    // There is no time limit: a failed answer leaves UserLogin false, so the loop waits through as
    // many retries as it takes.
    while (!UserLogin)
        co_await engine::NextFrame{};
    // Written only after a success, so a start whose login never succeeds does not switch on the
    // automatic login.
    PrefsDataManager::WriteData(PrefsDefine::AutoLogin, 1);
    ProcessAfterLogin();
    const std::shared_ptr<engine::AsyncOperation> loading =
        engine::SceneManager::LoadSceneAsync(kNextScene);
    if (!loading)
        co_return;
    // Activation is held back for one frame, so the new scene cannot take over in the same frame
    // as ProcessAfterLogin.
    loading->setAllowSceneActivation(false);
    co_await engine::NextFrame{};
    loading->setAllowSceneActivation(true);
}

// Only Code 0 counts as a login. The handler just sets UserLogin; the waiting coroutine notices it
// and carries on from there.
void StartGame::OnSDKLogin(UIEventParam args) {
    const auto* result = args.As<AnySDKDefine::SDKResultArgs>();
    if (result == nullptr) {
        UserLogin = false;
        return;
    }
    VKLog::InfoFormat("OnSDKLogin:{0}-{1}", result->SdkCode, result->SdkMsg);
    UserLogin = result->Code == 0;
    if (!UserLogin) {
        VKLog::InfoFormat("Login Failed:{0}", result->SdkMsg);
        // The retry goes through Invoke because an SDK that answers inside the login call would
        // otherwise re-enter this handler, one level deeper with each failure.
        Invoke(engine::WeakCall(engine::Ref<StartGame>(*this), &StartGame::TryLoginAgain),
               kRetryDelay);
    }
}

void StartGame::TryLoginAgain() {
    login();
}

// The strategy and the retry service are set up before the ad manager is told to go on. A missing
// ad manager costs only a warning, and the scene load still follows.
void StartGame::ProcessAfterLogin() {
    VKLog::Info("Login Finished");
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.InitBannerLife();
    strategy.RefreshLimitTimes();
    RetryService::Instance().Init();
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (AdManager* ads = AdManager::Instance())
        ads->AdsModuleInitialized();
    else
        VKLog::Warn("ProcessAfterLogin: no ad manager is running; the ad module stays idle");
}
