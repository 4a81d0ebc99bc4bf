#pragma once

#include "engine/core/MonoBehaviour.h"

// Placed in the first screen: when created it starts the sound manager (a
// new sound holder, the volumes from the volume file) and routes every
// button's click sound to it. The game places it once.
class sound final : public engine::MonoBehaviour {
public:
    // Registers the component under the name templates use, "sound".
    static void Register();

protected:
    void Awake() override;
};
