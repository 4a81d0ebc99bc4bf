#pragma once

#include <string_view>

class GameData;

// What a rewarded video was asked for. The ad manager holds the request from
// the moment the video is asked for until its reward and close, its failure,
// or a close without a reward; it is used up exactly once. The GameData flags
// that tell the screens and popups what is pending (`adType`,
// `isNextOrScore`, `_LookAdJoin`, `_bADLevel`, `_bSuccessADLv`) are set from
// the request when the video is asked for, and cleared when the video ends
// without serving them, so that no later video serves an old purpose.
struct RewardedVideoRequest {
    enum class Purpose {
        Hint,            // the board places a hint
        Revive,          // the board gives three new hearts
        Score,           // the level list grants points
        SkipLevel,       // the loss popup counts the lost level as passed
        UnlockLevel,     // the level list opens the next locked level
        GatedLevel,      // the level list enters a third level
        GatedNextLevel,  // the win popup enters a third level
    };

    Purpose purpose = Purpose::Hint;

    static RewardedVideoRequest Of(Purpose purpose) { return {purpose}; }
    // The purpose the flags name, for callers that set them themselves; the
    // level flags win over isNextOrScore and adType, as the routing reads them.
    static RewardedVideoRequest FromFlags(const GameData& data);

    // The video of a gated level enters it when it closes, rewarded or not.
    bool EntersOnClose() const {
        return purpose == Purpose::GatedLevel || purpose == Purpose::GatedNextLevel;
    }

    // Sets the flags of this purpose and clears those of every other pending one.
    void Apply(GameData& data) const;
    // The video ended: no level flag stays pending. When it ended without
    // serving this purpose, its own flags also go back to their start values.
    void Finish(GameData& data, bool served) const;

    std::string_view Name() const;

    bool operator==(const RewardedVideoRequest&) const = default;
};
