/*
 * Picks the outcome of a closed rewarded video: a scene load or a callback on the screen in front.
 * Requests that enter on close go to JoinLevel whatever the reward flag says; the others reach
 * UpdateShowScore when rewarded and are dropped otherwise.
 */
#include "screens/RewardRouting.h"

#include <string>

#include "core/GameData.h"
#include "engine/core/EngineLog.h"
#include "shell/GameMgr.h"
#include "shell/SceneNames.h"

using Purpose = RewardedVideoRequest::Purpose;

void RewardRouting::Route(AdRewardTarget& front, const RewardedVideoRequest& request,
                          bool rewarded) {
    if (request.EntersOnClose())
        JoinLevel(front, request);
    else if (rewarded)
        UpdateShowScore(front, request);
}

void RewardRouting::JoinLevel(AdRewardTarget& front, const RewardedVideoRequest& request) {
    const bool fromWinPopup = request.purpose == Purpose::GatedNextLevel;
    engine::Debug::Log(std::string("进入关卡   ") + (fromWinPopup ? "True" : "False"));
    if (fromWinPopup) {
        GameData::instance()._bSuccessADLv = false;
        GameMgr::instance().loadScene(SceneNames::kGameScene);
    } else {
        front.OnADLevelJoin();
    }
}

void RewardRouting::UpdateShowScore(AdRewardTarget& front, const RewardedVideoRequest& request) {
    // Returns early, so an unlock is neither logged below nor taken for the screen's own reward.
    if (request.purpose == Purpose::UnlockLevel) {
        front.OnLookAdJoin();
        return;
    }
    const bool played = request.purpose != Purpose::SkipLevel;
    engine::Debug::Log(std::string("广告设置   ") + (played ? "True" : "False"));
    if (!played)
        SkipLostLevel(GameData::instance());
    else
        front.OnAdReward();
}

void RewardRouting::SkipLostLevel(GameData& data) {
    // The call has to precede the load, since its result picks the scene: true opens the board,
    // false the level list.
    const bool hasNext = data.LookADToReward();
    GameMgr::instance().loadScene(hasNext ? SceneNames::kGameScene : SceneNames::kSelectLevel);
}
