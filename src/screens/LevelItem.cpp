/*
 * Turns a level number and its state into a button, and a click on it into a loaded game scene.
 * onClick chooses between ignoring the click, an unlock tip, a gated entry and a plain entry;
 * whichever way play is granted, it ends in OnJoinGame, which checks that the level has data. The
 * video paths pause halfway: the item tells its host that it waits, asks AdManager for the video,
 * and goes on when OnLookAdCallBack or OnADLevelCallBack is called. GameData carries the chosen
 * level and the pending-video flags.
 */
#include "screens/LevelItem.h"

#include <cstdint>

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "core/GameData.h"
#include "core/GameMode.h"
#include "diagnostics/VKLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakCall.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/device/PrefsDataManager.h"
#include "screens/Successful.h"
#include "screens/Tips.h"
#include "shell/BackHandler.h"
#include "shell/GameMgr.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"
#include "shell/SceneNames.h"
#include "shell/UIButton.h"

using engine::GameObject;
using engine::Ref;
using Velkor::Framework::Device::PrefsDataManager;

namespace {

void setText(const Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* l = label.get())
        l->setText(text);
}

void show(const Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.get())
        i->gameObject().SetActive(shown);
}

// Clears the Ref even when its object is already gone, so a second call finds nothing to hand to
// ResMgr.
void release(Ref<GameObject>& popup) {
    if (GameObject* p = popup.get())
        ResMgr::instance().Release(p);
    popup.reset();
}

}  // namespace

const char* LevelItem::BackgroundOf(int gameMoude) {
    const GameModeFacts* facts = FactsOf(gameMoude);
    return facts != nullptr ? facts->levelButton : nullptr;
}

// Init writes through the Refs filled here; called before Awake, it would leave the labels and the
// lock and ad images untouched, without an error.
void LevelItem::Awake() {
    btn = Ref<UIButton>(GetComponent<UIButton>());
    UIButton::AddClick(btn, engine::WeakCall(Ref<LevelItem>(*this), &LevelItem::onClick));
    text_Level = OndrelExtern::Find<engine::Text>(*this, "labLevel");
    text_Time = OndrelExtern::Find<engine::Text>(*this, "labTime");
    lockImg = OndrelExtern::Find<engine::Image>(*this, "lock");
    adImg = OndrelExtern::Find<engine::Image>(*this, "ad");
}

void LevelItem::Init(int levelID, const std::string& time, bool block, bool isAD) {
    _levelID = levelID;
    setText(text_Level, std::to_string(levelID));
    setText(text_Time, time);
    show(lockImg, block);
    _isBlock = block;
    _isAD = isAD;
    show(adImg, isAD);
    // Overwrites the time set above, so it has to stay after it. The flags are not exclusive: with
    // both set, both images show and onClick treats the item as locked.
    if (isAD)
        setText(text_Time, kUnlockText);
    const char* background = BackgroundOf(GameData::instance().gameMoude);
    engine::Image* image = GetComponent<engine::Image>();
    if (background != nullptr && image != nullptr)
        image->setSprite(background);
}

int LevelItem::currentLevel() {
    const GameData& data = GameData::instance();
    // Without loaded data or an entry for the mode the answer is 1; levels 3, 6, 9 and so on then
    // all pass the >= test in onClick and stay gated.
    const int* now = data._baseData ? data._baseData->NowLevelOf(data.gameMoude) : nullptr;
    return now != nullptr ? *now : 1;
}

// --- choosing the level ------------------------------------------------------------

void LevelItem::onClick() {
    if (_isBlock)
        return;
    if (_isAD) {
        _bTryLookAD = true;
        onShowTips("看广告可以获得提示!", 0, true);
        return;
    }
    // Among open items only the current level itself: passed levels are never gated.
    if (_levelID % 3 == 0 && _levelID >= currentLevel()) {
        onGatedLevel();
        return;
    }
    enterLevel();
}

void LevelItem::onGatedLevel() {
    GameData& data = GameData::instance();
    const std::string key = Successful::FirstKey(data.gameMoude);
    // A video was already asked for a later gated level: as the win popup
    // does, this one opens at once.
    if (_levelID < PrefsDataManager::ReadInt(key, 1)) {
        enterLevel();
        return;
    }
    // Written before the video is asked for. A second click on level 6 compares 6 < 6 and asks
    // again; once 9 is stored, 6 < 9 lets it straight in.
    PrefsDataManager::WriteData(key, static_cast<std::int32_t>(_levelID));
    PrefsDataManager::Save();
    tellWaitsForVideo();
    // The request sets _bADLevel once the video is asked for.
    if (AdManager* ads = AdManager::Instance())
        ads->showRewarded(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::GatedLevel));
    else
        VKLog::Error("LevelItem: no ad manager for the level's video");
}

void LevelItem::enterLevel() {
    GameData& data = GameData::instance();
    data._level = _levelID;
    data._LookAdJoin = false;
    OnJoinGame();
}

void LevelItem::OnJoinGame() {
    if (GameData::instance().GetLevelData(_levelID)) {
        // The name has to be taken while this scene is still the active one.
        BackHandler::_instance.AddScene(engine::SceneManager::GetActiveScene().name());
        GameMgr::instance().loadScene(SceneNames::kGameScene);
        return;
    }
    autoCloseTips();
    const auto close = engine::WeakCall(Ref<LevelItem>(*this), &LevelItem::autoCloseTips);
    _addObj = Tips::Open(host_.tipsParent.get(), "当前暂未开放，请选择其他关卡。", close, close,
                         "提示", false);
}

void LevelItem::autoCloseTips() {
    release(_addObj);
}

// --- videos ------------------------------------------------------------------------

void LevelItem::onShowTips(std::string message, int code, bool watchAd) {
    if (code != 0)
        message += fmt::format("  错误码:{}", code);
    const Ref<LevelItem> self(*this);
    if (GameObject* tip =
            Tips::Open(host_.tipsParent.get(), message,
                       engine::WeakCall(self, &LevelItem::confirmCloseSpecialTips),
                       engine::WeakCall(self, &LevelItem::cancleCloseSpecialTips), "提示", watchAd))
        _specialObj = tip;
}

void LevelItem::confirmCloseSpecialTips() {
    // The flag tells the unlock offer from a plain message shown through onShowTips; when it is
    // unset, confirming merely closes the tip.
    if (_bTryLookAD) {
        _bTryLookAD = false;
        onShowAD();
    }
    closeSpecialTips();
}

void LevelItem::cancleCloseSpecialTips() {
    _bTryLookAD = false;
    closeSpecialTips();
}

void LevelItem::closeSpecialTips() {
    release(_specialObj);
}

void LevelItem::onShowAD() {
    // The host hears first, so it knows the waiting item however soon the reward comes.
    tellWaitsForVideo();
    // The request sets _LookAdJoin once the video is asked for.
    if (AdManager* ads = AdManager::Instance())
        ads->showRewarded(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::UnlockLevel));
    else
        VKLog::Error("LevelItem: no ad manager for the unlock video");
}

void LevelItem::tellWaitsForVideo() {
    if (host_.waitsForVideo)
        host_.waitsForVideo(*this);
}

// Goes to OnJoinGame directly, past the third-level gate: entering a newly unlocked level 6 takes
// one video, not two.
void LevelItem::OnLookAdCallBack() {
    if (!_isAD)
        return;
    GameData& data = GameData::instance();
    data._LookAdJoin = false;
    data._level = _levelID;
    data.setNextLevel();
    OnJoinGame();
}

void LevelItem::OnADLevelCallBack() {
    // A reward that lands on item 4, say, changes nothing and leaves _bADLevel set.
    if (_levelID % 3 != 0)
        return;
    GameData& data = GameData::instance();
    data._bADLevel = false;
    data._level = _levelID;
    OnJoinGame();
}
