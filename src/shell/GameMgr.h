#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Owns the root object "GameEngine", which survives scene loads and drives
// timers and the event bus each frame, and switches scenes by name.
class GameMgr : public Singleton<GameMgr> {
public:
    // Creates the root object once; later calls do nothing while it exists.
    void Init();
    // Replaces the current scene with the named one ("SelectLevel", "GameScene").
    void loadScene(const std::string& scenePath);

    engine::Ref<engine::GameObject> _engineRoot;

private:
    friend class Singleton<GameMgr>;
    GameMgr() = default;
};
