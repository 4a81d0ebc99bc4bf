#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

// The level select screen "SelectLevel", the hub the popups and the board
// return to. For now it reloads the save, hosts the banner and the ad
// manager's tips; the level grid and its items come with the level list.
class SelectLevel : public engine::MonoBehaviour {
public:
    // The live screen, empty when none.
    inline static engine::Ref<SelectLevel> Instance;

    engine::Ref<engine::GameObject> _addObj;
    int _nowLevelType = 1;

    // The ad manager's hand-overs for a level item waiting for a video; no
    // item waits until the level grid exists.
    void JoinGame();
    void JoinADLevel();
    // An ad error while this screen is active; the code is always appended.
    void onShowTips(const std::string& message, int code);
    void showPre(const std::string& path);
    void autoCloseTips();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
