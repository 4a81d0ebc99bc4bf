#pragma once

#include "backend/UpdateBindAccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h's Ref<ToggleGroup> needs it complete
#include "shell/UIButton.h"

// The settings popup "prefabs/GameSetting": music and sound on or off
// (saved to Volume.json and applied at once), the privacy policy, quitting,
// and the invitation code that binds the installation to an account. Hosts
// the feed ad while open.
//
// Template fields: "rectTrans", "invitationCode" (InputField),
// "invitationBtnText" (the bind caption; its parent object is the bind
// button), "errorTip". Children "bgMusic/Toggle0", "bgMusic/Toggle1",
// "bgSound/Toggle0", "bgSound/Toggle1" (each pair may share a ToggleGroup),
// "btn_ysbh", "btn_exit", "btn_continue" (UIButton) and "btn_close" (Button).
// The template binds a control of its own to OnInvitationCodeChange.
class GameSetting : public engine::MonoBehaviour {
public:
    static constexpr const char* kPrivacyPolicy = "prefabs/PrivacyPolicy";
    // errorTip after a binding attempt.
    static constexpr engine::Color kTipSuccess{1, 0, 1, 1};
    static constexpr engine::Color kTipFailure{1, 0, 0, 1};
    // Scaled seconds from a binding request to the hiding of its result line.
    static constexpr float kErrorTipSeconds = 5;

    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::Toggle> musicOpen;
    engine::Ref<engine::Toggle> musicClose;
    engine::Ref<engine::Toggle> soundOpen;
    engine::Ref<engine::Toggle> soundClose;
    engine::Ref<UIButton> btn_ysbh;
    engine::Ref<UIButton> btn_exit;
    engine::Ref<UIButton> btn_continue;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::InputField> invitationCode;
    engine::Ref<engine::Text> invitationBtnText;
    engine::Ref<engine::Text> errorTip;
    float musicV = 1;  // 0 = off
    float soundV = 1;
    engine::Ref<engine::GameObject> _addObj;  // the privacy policy opened from here

    void onMusicOpen(bool isOn);
    void onMusicClose(bool isOn);
    void onSoundOpen(bool isOn);
    void onSoundClose(bool isOn);
    void onContinue();
    void onClose();
    void onExit();
    // Opens the privacy policy beside this popup, replacing one opened before.
    void onYsbh();
    void autoCloseTips();
    // Shows the stored binding: a bound account locks the field on its name.
    void CheckInvitationCode();
    // Sends a binding request for the typed code; the answer shows in
    // errorTip. A success makes the account's ad configuration active at
    // once, draws the daily allowance anew and is remembered for the next
    // starts, also when the popup has closed meanwhile.
    void OnInvitationCodeChange();
    void CloseErrorTip();

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void findChildren();
    void subscribe();
    void readVolumes();
    void showVolumes();
    void applyMusic(float volume);
    void applySound(float volume);
    void showBound(const std::string& accountName);
    void showResult(const std::string& text, engine::Color color);
    static void OnBindAnswer(const engine::Ref<GameSetting>& self, const std::string& typed,
                             const std::string& body);
    static void OnBindFailed(const engine::Ref<GameSetting>& self, const std::string& error);
    // The account of a successful binding becomes the one in force.
    static void ApplyBinding(const Velkor::Framework::Update::UpdateBindAccountData& answer);
};
