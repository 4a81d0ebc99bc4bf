#pragma once

#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// The ad offer popup "prefabs/LookAD" (revive after the last heart): message,
// title, OK and close, and a live cool-down line. OK stays usable during a
// cool-down; the opener closes the popup when the ad is done. Hosts the feed
// ad while open.
//
// The back key presses its close button (the template's PopupBackKey): back
// is how a phone's player dismisses a dialog, and declining only leads to the
// loss popup, which still offers replay and the skip video. A key that did
// nothing here would leave the one popup that ends a game deaf to it.
//
// Template fields: "rectTrans", "coolTxt". Children "lab", "tittle",
// "btn_ok" (UIButton) and "btn_close" (Button).
class LookAD : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::Text> lab;
    engine::Ref<UIButton> btn_ok;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Text> labTittle;
    Callback _onOk;
    Callback _onCancel;
    engine::Ref<engine::Text> coolTxt;

    // Once per popup: fills it and wires its two buttons.
    void Init(const std::string& tips, Callback onOk, Callback onCancelA,
              const std::string& tittle);
    void onConfirm();
    // Calls back, then closes the popup.
    void onCancel();

    void Deserialize(engine::FieldReader& fields) override;

    // Reads the ad strategy, kept current by the AdManager's due moments and
    // the frame the loop steps after each.
    double SecondsUntilDue() const override { return kNotDue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
