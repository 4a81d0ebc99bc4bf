#pragma once

#include "engine/core/MonoBehaviour.h"

// When created, makes the empty object "BackHandler" that survives scene
// loads (once per run: a second BackList finds it there).
class BackList : public engine::MonoBehaviour {
protected:
    void Awake() override;
};
