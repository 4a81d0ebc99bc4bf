/*
 * Answers the win popup's buttons by loading the board, going back to the level list or asking for
 * a rewarded video. The choice rests on GameData's _level, the player's progress in the mode and
 * the gated level number kept in the preferences. The board scene reads no argument from here, so
 * _level has to be right before it is loaded.
 */
#include "screens/Successful.h"

#include "ads/AdManager.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "engine/core/WeakCall.h"
#include "framework/device/PrefsDataManager.h"
#include "screens/Tips.h"
#include "shell/GameMgr.h"
#include "shell/ResMgr.h"
#include "shell/SceneNames.h"

using Velkor::Framework::Device::PrefsDataManager;

std::string Successful::FirstKey(int gameMoude) {
    return "first" + std::to_string(gameMoude);
}

// Without base data the progress counts as 1; a mode that NowLevelOf has no entry for falls back
// to nowLevel.
int Successful::loadedProgress() {
    const GameData& data = GameData::instance();
    if (!data._baseData)
        return 1;
    const int* next = data._baseData->NowLevelOf(data.gameMoude);
    return next != nullptr ? *next : data._baseData->nowLevel;
}

void Successful::onNextLevel() {
    GameData& data = GameData::instance();
    // With a progress of 5, level 6 goes on to the gate, while 7 is no multiple of 3 and 3 is
    // already passed.
    const int next = data._level;
    if (!data.GetLevelData(next)) {
        showNotOpenTip();
        return;
    }
    // Passed levels, like the level list's, open at once; only the player's
    // next third level is gated.
    if (next % 3 != 0 || next <= loadedProgress()) {
        GameMgr::instance().loadScene(SceneNames::kGameScene);
        return;
    }
    const std::string key = FirstKey(data.gameMoude);
    // The comparison is strict: with 9 remembered, a gated 6 opens at once, while 9 asks for its
    // video again.
    if (next < PrefsDataManager::ReadInt(key, 1)) {
        GameMgr::instance().loadScene(SceneNames::kGameScene);
        return;
    }
    PrefsDataManager::WriteData(key, static_cast<std::int32_t>(next));
    PrefsDataManager::Save();
    // The request sets _bSuccessADLv once the video is asked for.
    if (AdManager* ads = AdManager::Instance())
        ads->showRewarded(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::GatedNextLevel));
    else
        VKLog::Error("Successful.onNextLevel: no ad manager for the level's video");
}

void Successful::showNotOpenTip() {
    autoCloseTips();
    // The tip hangs beside this popup, under the same parent, so it is released through _addObj.
    const auto close = engine::WeakCall(engine::Ref<Successful>(*this), &Successful::autoCloseTips);
    _addObj = Tips::Open(gameObject().parent(), "当前暂未开放，请选择其他关卡。", close, close,
                         "提示", false);
}

void Successful::onResetGame() {
    // Having solved level 5, _level is 6; one step back replays 5.
    GameData::instance()._level -= 1;
    GameMgr::instance().loadScene(SceneNames::kGameScene);
}

void Successful::onBackMain() {
    GameMgr::instance().loadScene(SceneNames::kSelectLevel);
}

void Successful::autoCloseTips() {
    if (_addObj)
        ResMgr::instance().Release(_addObj.get());
    _addObj.reset();
}
