#pragma once

#include "screens/GameResultPopup.h"

// The loss popup "prefabs/losePre": back to the level list, replay, or skip
// the lost level by watching a rewarded video (once per popup). Its labels
// show the lost level and the time played. Hosts the feed ad while open.
class Failed : public GameResultPopup {
public:
    void onNextLevel() override;
    void onResetGame() override;
    void onBackMain() override;

protected:
    void Awake() override;
};
