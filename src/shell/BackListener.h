#pragma once

#include "engine/core/MonoBehaviour.h"

// Put on a screen: every frame it lets the back-key stack handle the back key.
class BackListener : public engine::MonoBehaviour {
public:
    // Reads the frame's back key: input steps it.
    double SecondsUntilDue() const override { return kNotDue; }

protected:
    void Update() override;
};
