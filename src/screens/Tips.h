#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The general tip popup "prefabs/TipsBg": a message and title, a plain or a
// watch-ad button face, and a reason line that says, every frame, why
// watching an ad is blocked (and blocks the confirming control). Confirm and
// cancel only call back: every opener closes the tip in its callbacks.
//
// Template fields: "rectTrans", "lab", "labTittle", "coolTxt",
// "confirmButton", "normal", "ad"; the template binds its confirming controls
// to onConfirm and its cancelling ones to onCancel.
class Tips : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::Text> lab;
    engine::Ref<engine::Text> labTittle;
    engine::Ref<engine::Text> coolTxt;
    engine::Ref<engine::Button> confirmButton;
    Callback _onOk;
    Callback _onCancel;
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::GameObject> ad;

    // Replaces the callbacks and texts; `watchAd` picks the watch-ad face.
    void Init(const std::string& tips, Callback onOk, Callback onCancelA, const std::string& tittle,
              bool watchAd);
    void onConfirm();
    void onCancel();

    // A cool-down as hh:mm:ss; whole days are not shown.
    static std::string CoolTimeText(int seconds);
    // A new tip popup under `parent` (at the top when there is none),
    // initialised as Init does; nullptr when the template cannot be made.
    static engine::GameObject* Open(engine::GameObject* parent, const std::string& tips,
                                    Callback onOk, Callback onCancelA, const std::string& tittle,
                                    bool watchAd);

    void Deserialize(engine::FieldReader& fields) override;

    // Reads the ad strategy, kept current by the AdManager's due moments and
    // the frame the loop steps after each.
    double SecondsUntilDue() const override { return kNotDue; }

protected:
    void Update() override;

private:
    void showReason(const std::string& reason);
};
