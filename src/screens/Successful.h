#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/GameResultPopup.h"

// The win popup "prefabs/endPre". Created by the board before it advances
// the level, so its labels show the solved level and its time; by the time a
// button is pressed GameData's _level is the level after it. Every third
// level not yet passed is entered behind a rewarded video. Hosts the feed ad
// while open.
class Successful : public GameResultPopup {
public:
    engine::Ref<engine::GameObject> _addObj;

    void onNextLevel() override;
    void onResetGame() override;
    void onBackMain() override;
    void autoCloseTips();

    // The preference that remembers the last gated level a video was asked for.
    static std::string FirstKey(int gameMoude);

private:
    void showNotOpenTip();
    // The player's current level of the mode as the solve left it.
    static int loadedProgress();
};
