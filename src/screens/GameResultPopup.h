#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// What the win and loss popups share: three buttons (back to the level list,
// replay, next level), the labels of the mode, level and time played, and the
// feed ad hosted while the popup is open.
//
// Template field: "rectTrans". Children under "content": "btn_Main",
// "btn_Reset", "btn_Next" (UIButton), "nandu/lab", "guanqia/lab",
// "shijian/lab".
class GameResultPopup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<UIButton> btn_Main;
    engine::Ref<UIButton> btn_Reset;
    engine::Ref<UIButton> btn_NextLevel;
    engine::Ref<engine::Text> lab_Difficulty;
    engine::Ref<engine::Text> lab_Level;
    engine::Ref<engine::Text> lab_Time;

    virtual void onNextLevel() = 0;
    virtual void onResetGame() = 0;
    virtual void onBackMain() = 0;

    // "经典", "困难", else "简单".
    static std::string ModeName(int gameMoude);

    void Deserialize(engine::FieldReader& fields) override;

protected:
    // Finds the controls, binds the buttons and fills the labels from GameData.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
