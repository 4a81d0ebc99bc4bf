/*
 * Translates between a rewarded video's purpose and the GameData fields that stand for it.
 * FromFlags reads a purpose out of the fields, Apply writes one into them, and Finish resets them
 * once the video is over. Apply and Finish both begin by clearing the three level flags, so at
 * most one of them is set after Apply and none after Finish.
 */
#include "ads/RewardedVideoRequest.h"

#include "core/GameData.h"

namespace {

using Purpose = RewardedVideoRequest::Purpose;

// The board's two purposes, as its reward handler reads them.
constexpr int kAdTypeHint = 0;
constexpr int kAdTypeRevive = 1;

void ClearLevelFlags(GameData& data) {
    data._LookAdJoin = false;
    data._bADLevel = false;
    data._bSuccessADLv = false;
}

}  // namespace

RewardedVideoRequest RewardedVideoRequest::FromFlags(const GameData& data) {
    // The order decides when several level flags are set: _bSuccessADLv together with _LookAdJoin
    // gives GatedNextLevel.
    if (data._bSuccessADLv)
        return Of(Purpose::GatedNextLevel);
    if (data._bADLevel)
        return Of(Purpose::GatedLevel);
    if (data._LookAdJoin)
        return Of(Purpose::UnlockLevel);
    if (!data.isNextOrScore)
        return Of(Purpose::SkipLevel);
    // Score is not told apart here: it sets isNextOrScore like Hint and Revive and leaves adType
    // alone, so its flags read back as one of those two.
    return Of(data.adType == kAdTypeRevive ? Purpose::Revive : Purpose::Hint);
}

void RewardedVideoRequest::Apply(GameData& data) const {
    ClearLevelFlags(data);
    switch (purpose) {
        case Purpose::Hint:
            data.adType = kAdTypeHint;
            data.isNextOrScore = true;
            break;
        case Purpose::Revive:
            data.adType = kAdTypeRevive;
            data.isNextOrScore = true;
            break;
        case Purpose::Score:
            data.isNextOrScore = true;
            break;
        case Purpose::SkipLevel:
            data.isNextOrScore = false;
            break;
        case Purpose::UnlockLevel:
            data._LookAdJoin = true;
            break;
        case Purpose::GatedLevel:
            data._bADLevel = true;
            break;
        case Purpose::GatedNextLevel:
            data._bSuccessADLv = true;
            break;
    }
}

void RewardedVideoRequest::Finish(GameData& data, bool served) const {
    ClearLevelFlags(data);
    // A served video keeps adType and isNextOrScore as they are; only the level flags are gone.
    if (served)
        return;
    switch (purpose) {
        case Purpose::Hint:
        case Purpose::Revive:
            data.adType = kAdTypeHint;
            data.isNextOrScore = false;
            break;
        case Purpose::Score:
            data.isNextOrScore = false;
            break;
        // SkipLevel already has isNextOrScore false from Apply, and the other three use level
        // flags alone, cleared above.
        default:
            break;
    }
}

std::string_view RewardedVideoRequest::Name() const {
    switch (purpose) {
        case Purpose::Hint:
            return "hint";
        case Purpose::Revive:
            return "revive";
        case Purpose::Score:
            return "score";
        case Purpose::SkipLevel:
            return "skip level";
        case Purpose::UnlockLevel:
            return "unlock level";
        case Purpose::GatedLevel:
            return "gated level";
        case Purpose::GatedNextLevel:
            return "gated next level";
    }
    return "unknown";
}
