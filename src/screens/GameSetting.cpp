#include "screens/GameSetting.h"

#include <optional>
#include <string>

#include "ads/FeedAdHost.h"
#include "backend/UpdateBindAccountData.h"
#include "core/ConfigTable.h"
#include "core/VolumeSave.h"
#include "diagnostics/VKLog.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/SoundMgr.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Update::UpdateBindAccountData;

namespace {

// A toggle's value changes handed to an operation of the popup while it lives.
void OnToggle(const engine::Ref<engine::Toggle>& toggle, const engine::Ref<GameSetting>& self,
              void (GameSetting::*handler)(bool)) {
    if (engine::Toggle* t = toggle.get()) {
        t->onValueChanged().AddListener([self, handler](bool isOn) {
            if (GameSetting* alive = self.get())
                (alive->*handler)(isOn);
        });
    }
}

// Turns `on` on before `off` goes off, so that a group never refuses the
// pair for a moment with neither on. No handler runs: the volumes shown are
// the saved ones.
void ShowPair(const engine::Ref<engine::Toggle>& on, const engine::Ref<engine::Toggle>& off) {
    if (engine::Toggle* t = on.get())
        t->SetIsOnWithoutNotify(true);
    if (engine::Toggle* t = off.get())
        t->SetIsOnWithoutNotify(false);
}

}  // namespace

void GameSetting::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
    fields.ReadRef("invitationCode", invitationCode);
    fields.ReadRef("invitationBtnText", invitationBtnText);
    fields.ReadRef("errorTip", errorTip);
}

void GameSetting::Awake() {
    findChildren();
    subscribe();
    readVolumes();
    showVolumes();
}

void GameSetting::findChildren() {
    musicOpen = OndrelExtern::Find<engine::Toggle>(*this, "bgMusic/Toggle0");
    musicClose = OndrelExtern::Find<engine::Toggle>(*this, "bgMusic/Toggle1");
    soundOpen = OndrelExtern::Find<engine::Toggle>(*this, "bgSound/Toggle0");
    soundClose = OndrelExtern::Find<engine::Toggle>(*this, "bgSound/Toggle1");
    btn_ysbh = OndrelExtern::Find<UIButton>(*this, "btn_ysbh");
    btn_exit = OndrelExtern::Find<UIButton>(*this, "btn_exit");
    btn_continue = OndrelExtern::Find<UIButton>(*this, "btn_continue");
    btn_close = OndrelExtern::Find<engine::Button>(*this, "btn_close");
}

void GameSetting::subscribe() {
    const engine::Ref<GameSetting> self(*this);
    OnToggle(musicOpen, self, &GameSetting::onMusicOpen);
    OnToggle(musicClose, self, &GameSetting::onMusicClose);
    OnToggle(soundOpen, self, &GameSetting::onSoundOpen);
    OnToggle(soundClose, self, &GameSetting::onSoundClose);
    UIButton::AddClick(btn_ysbh, engine::WeakCall(self, &GameSetting::onYsbh));
    UIButton::AddClick(btn_exit, engine::WeakCall(self, &GameSetting::onExit));
    UIButton::AddClick(btn_continue, engine::WeakCall(self, &GameSetting::onContinue));
    if (engine::Button* close = btn_close.get())
        close->onClick().AddListener(engine::WeakCall(self, &GameSetting::onClose));
}

void GameSetting::readVolumes() {
    const VolumeSave volume = ConfigTable::instance().LoadVolume();
    musicV = volume.music;
    soundV = volume.sound;
}

void GameSetting::showVolumes() {
    if (musicV != 0)
        ShowPair(musicOpen, musicClose);
    else
        ShowPair(musicClose, musicOpen);
    if (soundV != 0)
        ShowPair(soundOpen, soundClose);
    else
        ShowPair(soundClose, soundOpen);
}

void GameSetting::Start() {
    CheckInvitationCode();
}

void GameSetting::OnEnable() {
    FeedAdHost::OnShown(rectTrans.get());
}

void GameSetting::OnDisable() {
    FeedAdHost::OnHidden();
}

void GameSetting::onMusicOpen(bool isOn) {
    applyMusic(isOn ? 1.0f : 0.0f);
}

void GameSetting::onMusicClose(bool isOn) {
    applyMusic(isOn ? 0.0f : 1.0f);
}

void GameSetting::onSoundOpen(bool isOn) {
    applySound(isOn ? 1.0f : 0.0f);
}

void GameSetting::onSoundClose(bool isOn) {
    applySound(isOn ? 0.0f : 1.0f);
}

void GameSetting::applyMusic(float volume) {
    musicV = volume;
    ConfigTable::instance().setVol(musicV, soundV, true);
    SoundMgr::instance().setMusicVolume(musicV);
}

void GameSetting::applySound(float volume) {
    soundV = volume;
    ConfigTable::instance().setVol(musicV, soundV, true);
    SoundMgr::instance().setSoundVolume(soundV);
}

void GameSetting::onContinue() {
    ResMgr::instance().Release(&gameObject());
}

void GameSetting::onClose() {
    ResMgr::instance().Release(&gameObject());
}

void GameSetting::onExit() {
    engine::Debug::Log("退出游戏");
    engine::Application::Quit();
}

void GameSetting::onYsbh() {
    if (engine::GameObject* old = _addObj.get())
        ResMgr::instance().Release(old);
    _addObj.reset();
    engine::GameObject* policy = ResMgr::instance().GetInstance(kPrivacyPolicy);
    if (policy == nullptr)
        return;
    policy->SetParent(gameObject().parent());
    _addObj = policy;
}

void GameSetting::autoCloseTips() {
    if (engine::GameObject* policy = _addObj.get())
        ResMgr::instance().Release(policy);
    _addObj.reset();
}

void GameSetting::CheckInvitationCode() {
    const std::optional<UpdateBindAccountData> stored = UpdateBindAccountData::Parse(
        PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, ""));
    if (stored && stored->account)
        showBound(stored->account->account.value_or(""));
    else if (engine::Text* caption = invitationBtnText.get())
        caption->setText("绑定");
    CloseErrorTip();
}

void GameSetting::showBound(const std::string& accountName) {
    if (engine::InputField* field = invitationCode.get()) {
        field->SetTextWithoutNotify(accountName);
        field->setInteractable(false);
    }
    if (engine::Text* caption = invitationBtnText.get()) {
        caption->setText("更换");
        if (engine::GameObject* bindButton = caption->gameObject().parent())
            bindButton->SetActive(false);
    }
}

void GameSetting::OnInvitationCodeChange() {
    VKLog::Warn("GameSetting: binding an invitation code needs the backend client, not built yet");
}

void GameSetting::CloseErrorTip() {
    if (engine::Text* tip = errorTip.get())
        tip->gameObject().SetActive(false);
}
