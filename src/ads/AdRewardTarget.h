#pragma once

#include <functional>
#include <string>

#include "ads/RewardedVideoRequest.h"

namespace engine {
class GameObject;
}

// What the ad manager needs of the screen in front: where its tips go and
// who takes a video's reward. A screen registers itself with
// AdManager::AddRewardTarget when it is enabled and removes itself when it is
// disabled; the ad manager never knows the screens' classes.
class AdRewardTarget {
public:
    using Callback = std::function<void()>;

    virtual ~AdRewardTarget() = default;

    // Opens the general tip popup over this screen (no watch-ad face); its
    // confirming and cancelling controls call back. The popup, or nullptr
    // when none could be made.
    virtual engine::GameObject* OpenTip(const std::string& message, Callback onOk,
                                        Callback onCancel, const std::string& title) = 0;
    // An ad error with its code, in the screen's own tip.
    virtual void OnAdErrorTip(const std::string& message, int code) = 0;
    // A rewarded video asked for `request` closed, with its reward code
    // (`rewarded`) or without: the screen hands it on to what the purpose
    // buys (RewardRouting does this for the game's screens).
    virtual void OnRewardedVideoClosed(const RewardedVideoRequest& request, bool rewarded) = 0;
    // What the routing calls on the screen in front. A verified reward of the
    // board's hint or revive, or of the level list's score video:
    virtual void OnAdReward() = 0;
    // A verified reward of the video that unlocks the next locked level: the
    // level item waiting for it. Only the level list has such items.
    virtual void OnLookAdJoin() {}
    // The video of a gated level asked for from the level list closed.
    virtual void OnADLevelJoin() {}
    // A rewarded video closed or failed, after its reward (if any) was
    // handed out: what waited for it may go on.
    virtual void OnVideoEnded() {}

protected:
    AdRewardTarget() = default;
    AdRewardTarget(const AdRewardTarget&) = default;
    AdRewardTarget& operator=(const AdRewardTarget&) = default;
};
