#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// The win popup "prefabs/endPre". Created by the board before it advances
// the level, so its labels show the solved level and its time; by the time a
// button is pressed GameData's _level is the level after it. Every third
// level not yet passed is entered behind a rewarded video. Hosts the feed ad
// while open.
//
// Template field: "rectTrans". Children under "content": "btn_Main",
// "btn_Reset", "btn_Next" (UIButton), "nandu/lab", "guanqia/lab",
// "shijian/lab".
class Successful : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<UIButton> btn_Main;
    engine::Ref<UIButton> btn_Reset;
    engine::Ref<UIButton> btn_NextLevel;
    engine::Ref<engine::Text> lab_Difficulty;
    engine::Ref<engine::Text> lab_Level;
    engine::Ref<engine::Text> lab_Time;
    engine::Ref<engine::GameObject> _addObj;

    void onNextLevel();
    void onResetGame();
    void onBackMain();
    void autoCloseTips();

    // "经典", "困难", else "简单".
    static std::string ModeName(int gameMoude);
    // The preference that remembers the last gated level a video was asked for.
    static std::string FirstKey(int gameMoude);

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void showNotOpenTip();
    // The player's current level of the mode as the solve left it.
    static int loadedProgress();
};
