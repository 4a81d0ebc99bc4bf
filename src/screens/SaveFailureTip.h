#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

// Lives on the root object "GameEngine" beside its loop: the first time in
// a run that a change of the player save, the settings or the preferences
// cannot be written (a full or read-only phone storage, a save that could
// not be read), it tells the player once, in the game's tip popup. Play goes on either way.
class SaveFailureTip : public engine::MonoBehaviour {
public:
    static constexpr const char* kTitle = "提示";
    static constexpr const char* kMessage = "进度暂时无法保存，请检查手机存储空间后重新进入游戏。";

    // Adds the tip's watcher to the root object once it exists; idempotent.
    static void Attach();

    engine::Ref<engine::GameObject> _addObj;

    // A failure found on the save writer's thread wakes the loop.
    double SecondsUntilDue() const override { return kNotDue; }

protected:
    void Update() override;

private:
    void close();
};
