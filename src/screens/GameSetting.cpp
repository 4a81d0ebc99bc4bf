/*
 * Runs the settings popup: music and sound toggles, the privacy policy, leaving the game, and
 * binding an account by a typed code. Awake connects the controls and then shows the saved
 * volumes; Start shows whether an account is already bound. A toggle change goes through
 * applyMusic or applySound to the saved configuration and the sound manager. A bind request is
 * answered later, possibly after the popup is gone, so its handlers are static and look the popup
 * up again before touching it. A successful answer updates the stored account and the ad settings
 * first, and the popup's display second.
 */
#include "screens/GameSetting.h"

#include <optional>
#include <string>

#include "ads/FeedAdHost.h"
#include "ads/StrategyManager.h"
#include "backend/Account.h"
#include "backend/RequestUrl.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/WebRequestWrapper.h"
#include "core/ConfigTable.h"
#include "core/VolumeSave.h"
#include "diagnostics/LogText.h"
#include "diagnostics/VKLog.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/sdk/AnySDK.h"
#include "screens/LoadScene.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/SoundMgr.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::Update::Account;
using Velkor::Framework::Update::UpdateBindAccountData;

namespace {

// A toggle's value changes handed to an operation of the popup while it lives.
void OnToggle(const engine::Ref<engine::Toggle>& toggle, const engine::Ref<GameSetting>& self,
              void (GameSetting::*handler)(bool)) {
    // An empty reference is skipped, which leaves just that toggle without a handler.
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

// The strings are the keys of the serialized data and have to match it exactly. The remaining
// controls are looked up by path in findChildren.
void GameSetting::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
    fields.ReadRef("invitationCode", invitationCode);
    fields.ReadRef("invitationBtnText", invitationBtnText);
    fields.ReadRef("errorTip", errorTip);
}

// The order matters: subscribe needs the references that findChildren fills, and showVolumes needs
// the values that readVolumes loads.
void GameSetting::Awake() {
    findChildren();
    subscribe();
    readVolumes();
    showVolumes();
}

// The paths are relative to this popup, so renaming or moving a child in the layout means changing
// its path here. In each pair Toggle0 means on and Toggle1 means off.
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

// Handlers hold a reference to the popup that is checked at call time, not a bare `this`.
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

// Any volume other than zero counts as on: a saved 0.3 selects the open toggle, and musicV stays
// 0.3 until a toggle changes, when it becomes 1 or 0.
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

// Paired with OnDisable, so the feed ad host is told each time the popup appears or goes away, not
// just once per instance.
void GameSetting::OnEnable() {
    FeedAdHost::OnShown(rectTrans.get());
}

void GameSetting::OnDisable() {
    FeedAdHost::OnHidden();
}

void GameSetting::onMusicOpen(bool isOn) {
    applyMusic(isOn ? 1.0f : 0.0f);
}

// The inverse of onMusicOpen. When one tap switches both toggles of the pair, the two handlers
// agree: close turning on gives 0 and open turning off gives 0 as well, so their order doesn't
// matter.
void GameSetting::onMusicClose(bool isOn) {
    applyMusic(isOn ? 0.0f : 1.0f);
}

void GameSetting::onSoundOpen(bool isOn) {
    applySound(isOn ? 1.0f : 0.0f);
}

void GameSetting::onSoundClose(bool isOn) {
    applySound(isOn ? 0.0f : 1.0f);
}

// Both volumes are saved together, so soundV must already hold its saved value here; readVolumes
// sees to that in Awake. Otherwise a music change would overwrite the sound setting.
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

// Releases the policy opened by an earlier press before asking for another, so repeated presses
// don't stack copies.
void GameSetting::onYsbh() {
    if (engine::GameObject* old = _addObj.get())
        ResMgr::instance().Release(old);
    // Cleared before the new instance is requested, so the early return below leaves no reference
    // to the released one.
    _addObj.reset();
    engine::GameObject* policy = ResMgr::instance().GetInstance(kPrivacyPolicy);
    if (policy == nullptr)
        return;
    // The policy becomes a sibling of this popup, not its child.
    policy->SetParent(gameObject().parent());
    _addObj = policy;
}

void GameSetting::autoCloseTips() {
    if (engine::GameObject* policy = _addObj.get())
        ResMgr::instance().Release(policy);
    _addObj.reset();
}

// Works from the locally stored record alone, without a request. A record that doesn't parse, or
// that holds no account, counts as unbound.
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
    // The text is set without notifying, so filling in the name doesn't count as typing, and the
    // field is then locked.
    if (engine::InputField* field = invitationCode.get()) {
        field->SetTextWithoutNotify(accountName);
        field->setInteractable(false);
    }
    if (engine::Text* caption = invitationBtnText.get()) {
        caption->setText("更换");
        // The caption's parent is the bind button; hiding it together with the locked field ends
        // binding from this popup.
        if (engine::GameObject* bindButton = caption->gameObject().parent())
            bindButton->SetActive(false);
    }
}

void GameSetting::OnInvitationCodeChange() {
    const std::string typed = invitationCode ? invitationCode->text() : std::string();
    const engine::Ref<GameSetting> self(*this);
    const std::string url = RequestUrl::Fill(LoadScene::actAccountUrlFmt,
                                             {std::to_string(LoadScene::ACTION_BINDACCOUNT), typed,
                                              std::to_string(AnySDK::Instance().GetChannelId())});
    // The callbacks capture `typed` and `self` by value because they run after this function has
    // returned.
    WebRequestWrapper::Send(
        url, [self, typed](const std::string& body) { OnBindAnswer(self, typed, body); },
        [self](const std::string& error) { OnBindFailed(self, error); });
    Invoke(engine::WeakCall(self, &GameSetting::CloseErrorTip), kErrorTipSeconds);
}

void GameSetting::OnBindAnswer(const engine::Ref<GameSetting>& self, const std::string& typed,
                               const std::string& body) {
    const std::optional<UpdateBindAccountData> answer = UpdateBindAccountData::ParseAnswer(body);
    // A success must name the account it bound; anything less is no answer.
    if (!answer || (answer->code == UpdateBindAccountData::kCodeSuccess && !answer->account)) {
        // A malformed answer takes the same path as a failed request, so the player sees the same
        // message for both.
        OnBindFailed(self, "the answer is no account binding");
        return;
    }
    // A refusal changes no stored state. kCodeNoBindsLeft has its own text; every other refusal
    // code reads as an unknown account.
    if (answer->code != UpdateBindAccountData::kCodeSuccess) {
        VKLog::InfoFormat("OnInvitationCodeChange: binding refused, code {0}", answer->code);
        if (GameSetting* popup = self.get()) {
            popup->showResult(
                std::string("绑定失败：") + (answer->code == UpdateBindAccountData::kCodeNoBindsLeft
                                                 ? "绑定次数用完了"
                                                 : "账号不存在"),
                kTipFailure);
        }
        return;
    }
    // Applied before the popup is looked up, so the binding takes effect even if the player closed
    // the popup while waiting.
    ApplyBinding(*answer);
    if (GameSetting* popup = self.get()) {
        // If the answer's account carries no name, the text the player typed is shown instead.
        popup->showBound(answer->account->account.value_or(typed));
        popup->showResult("绑定成功", kTipSuccess);
    }
}

void GameSetting::OnBindFailed(const engine::Ref<GameSetting>& self, const std::string& error) {
    VKLog::InfoFormat("OnInvitationCodeChange: binding failed: {0}", LogText::Escape(error));
    if (GameSetting* popup = self.get())
        popup->showResult("绑定失败：账号查询失败", kTipFailure);
}

// Ads follow the account's state alone here: the update record's switch and
// the store-review rule are start-up's, applied again at the next start.
void GameSetting::ApplyBinding(const UpdateBindAccountData& answer) {
    LoadScene::gameUpdateAccountData = answer;
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccount, 1);
    // The record CheckInvitationCode parses when the popup is next created.
    PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, answer.ToJsonText());
    const Account& account = *answer.account;
    LoadScene::UseInvitation(account.invitationCode);
    StrategyManager& strategy = StrategyManager::Instance();
    // Only the normal state enables ads. A state that is neither normal nor banned turns them off
    // without setting the ban.
    strategy.SetAdEnable(account.state == Account::kStateNormal);
    if (account.state == Account::kStateBanned)
        strategy.SetBan(true);
    PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, -1);
    strategy.RefreshLimitTimes();
    strategy.ResetBannerLife();
    // Comes last, after the three preference writes above.
    PrefsDataManager::Save();
}

void GameSetting::showResult(const std::string& text, engine::Color color) {
    engine::Text* tip = errorTip.get();
    if (tip == nullptr)
        return;
    tip->setText(text);
    tip->setColor(color);
    tip->gameObject().SetActive(true);
}

// Also called from CheckInvitationCode, so the tip starts hidden whatever its state in the layout.
void GameSetting::CloseErrorTip() {
    if (engine::Text* tip = errorTip.get())
        tip->gameObject().SetActive(false);
}
