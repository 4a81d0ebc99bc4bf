#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/UIButton.h"

// The pause popup "prefabs/GamePause": continue, restart, back to the level
// list. The opener pauses its clock and gives the resume action. Hosts the
// feed ad while open.
//
// Template field: "rectTrans". Children "btn_back", "btn_contunue",
// "btn_restart" (UIButton) and "btn_close" (Button; its template binds it).
class GamePause : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<UIButton> btn_Main;
    engine::Ref<UIButton> btn_Continue;
    engine::Ref<UIButton> btn_restart;
    engine::Ref<engine::Button> btn_close;
    Callback _onContinue;

    void setContinueData(Callback callback) { _onContinue = std::move(callback); }
    // Closes the popup first, then resumes.
    void onContinue();
    void onRestart();
    void onBackMain();

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
