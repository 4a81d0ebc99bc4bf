#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"
#include "shell/SceneNames.h"
#include "shell/UIButton.h"

// The start screen of scene "StartGame": collects the player's consent to
// the user agreement and privacy policy (the consent popup until it was given
// once, then the tick box), logs in through the SDK, starts the ad and retry
// services and then loads "SelectLevel". After one successful login every
// later start logs in by itself.
//
// Children: the controls group "controls" with "btn_StartGame", "Toggle",
// "btn_yhxy" and "btn_ys"; the note "Tips".
class StartGame final : public engine::MonoBehaviour {
public:
    static constexpr const char* kControls = "controls";
    static constexpr const char* kConsentPopup = "prefabs/FirstAgreement";
    static constexpr const char* kTips = "prefabs/TipsBg";
    static constexpr const char* kNextScene = SceneNames::kSelectLevel;
    static constexpr const char* kMusic = "Sounds/bg";
    static constexpr const char* kNoConsentTip = "请仔细阅读并同意用户协议";
    // Seconds between a failed login and the next try.
    static constexpr float kRetryDelay = 0.02f;

    bool bAgree = false;
    engine::Ref<UIButton> btn_yhxy;
    engine::Ref<UIButton> btn_ysbh;
    // The one popup this screen has open: the consent popup or a tip.
    engine::Ref<engine::GameObject> _addObj;
    engine::Ref<engine::Toggle> Toggle_Agree;
    engine::Ref<UIButton> btn_StartGame;
    engine::Ref<engine::GameObject> hideObj;
    engine::Ref<engine::Text> tips;
    bool UserLogin = false;
    bool autoLogin = false;
    // A login routine has been started; never cleared, so there is one per screen.
    bool UserLogining = false;
    // The live start screen; empty while none is open.
    inline static engine::Ref<StartGame> Instance;

    // Logs in, waits for the answer, then hands over to the level list.
    engine::Routine StartLogin();
    void ProcessAfterLogin();
    void setShowBtn();
    void onYsbh();
    void onYhxy();
    void autoCloseTips();
    void onRefuse();
    void onAgreement();
    void onAgree(bool isOn);
    // SDK_LOGIN: a failure is tried again kRetryDelay later, without limit.
    void OnSDKLogin(Velkor::Framework::Event::UIEventParam args);
    void TryLoginAgain();
    void onStartGame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void findControls();
    // Starts the login routine unless one is under way.
    void beginLogin();
    // The SDK call of a login, with or without real-name authentication.
    void login();
    // Ticks or unticks the box and stores the consent with the volumes.
    void setConsent(bool agreed);
    static void storeConsent(bool agreed);
    // Releases the open popup and places the template at `path` in its slot.
    engine::GameObject* openPopup(const char* path);
    Velkor::Framework::Event::UIEventListener loginListener();
};
