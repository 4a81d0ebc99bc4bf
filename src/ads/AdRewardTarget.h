#pragma once

#include <functional>
#include <string>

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
    // A verified reward asked for with GameData's isNextOrScore set: the
    // board's hint or revive, the level list's score video.
    virtual void OnAdReward() = 0;
    // A verified reward while GameData's _LookAdJoin is set: the level item
    // waiting to be unlocked. Only the level list has such items.
    virtual void OnLookAdJoin() {}
    // The video of a gated level (GameData's _bADLevel) closed.
    virtual void OnADLevelJoin() {}
    // A rewarded video closed or failed, after its reward (if any) was
    // handed out: what waited for it may go on.
    virtual void OnVideoEnded() {}

protected:
    AdRewardTarget() = default;
    AdRewardTarget(const AdRewardTarget&) = default;
    AdRewardTarget& operator=(const AdRewardTarget&) = default;
};
