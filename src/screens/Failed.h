#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// The loss popup "prefabs/losePre": back to the level list, replay, or skip
// the lost level by watching a rewarded video (once per popup). Its labels
// show the lost level and the time played. Hosts the feed ad while open.
//
// Template field: "rectTrans". Children as the win popup's.
class Failed : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<UIButton> btn_Main;
    engine::Ref<UIButton> btn_Reset;
    engine::Ref<UIButton> btn_NextLevel;
    engine::Ref<engine::Text> lab_Difficulty;
    engine::Ref<engine::Text> lab_Level;
    engine::Ref<engine::Text> lab_Time;

    void onNextLevel();
    void onResetGame();
    void onBackMain();

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
