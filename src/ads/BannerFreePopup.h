#pragma once

#include "engine/core/MonoBehaviour.h"

// On a popup that fills most of the screen (the user agreement, the privacy
// policy): the banner at the bottom would cover its lower edge and buttons, so
// a banner on screen hides while the popup is open and is asked for again
// when it goes. With no banner showing nothing changes.
class BannerFreePopup : public engine::MonoBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool hidBanner_ = false;
};
