#pragma once

#include "engine/core/MonoBehaviour.h"

// Put on a screen: fixes the rendering resolution to a portrait 720 × 1640
// and, once per process, records the ratio of the screen height to 1640
// (the ad manager sizes feed ads with it).
class ScreenResolution : public engine::MonoBehaviour {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1640;

    // Screen height in pixels divided by 1640.
    static float Ratio;
    // Ratio has been computed.
    static bool Init;

protected:
    void Awake() override;
};
