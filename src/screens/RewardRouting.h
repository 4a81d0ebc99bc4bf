#pragma once

#include "ads/AdRewardTarget.h"
#include "ads/RewardedVideoRequest.h"

class GameData;

// What a closed rewarded video does, by the purpose it was asked for: a
// gated level's video enters its level whether or not the reward came; every
// other purpose is served only after a verified reward. The ad manager hands
// the closed video to the screen in front, which hands it here.
class RewardRouting {
public:
    // `rewarded`: the video's reward code arrived.
    static void Route(AdRewardTarget& front, const RewardedVideoRequest& request, bool rewarded);

    // The gated-level entry: the win popup's next level opens the board, the
    // level list's item enters its level.
    static void JoinLevel(AdRewardTarget& front, const RewardedVideoRequest& request);
    // A verified reward: the unlock of the next locked level, the loss
    // popup's skip, or the screen's own reward.
    static void UpdateShowScore(AdRewardTarget& front, const RewardedVideoRequest& request);
    // The loss popup's skip: the lost level is recorded, then the board opens
    // on the level after it, or the level list after the mode's last level.
    static void SkipLostLevel(GameData& data);
};
