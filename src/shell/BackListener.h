#pragma once

#include "engine/core/MonoBehaviour.h"

// Put on a screen: every frame it lets the back-key stack handle the back key.
class BackListener : public engine::MonoBehaviour {
protected:
    void Update() override;
};
