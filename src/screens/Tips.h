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
// A third face asks a question with two answers side by side: the left one
// confirms, the right one refuses; the close button and the back key still
// cancel, which leaves the question open.
//
// Template fields: "rectTrans", "lab", "labTittle", "coolTxt",
// "confirmButton", "normal", "ad", "choice", "choiceYes", "choiceNo" (the
// labels of the two answers); the template binds its confirming controls to
// onConfirm, the refusing one to onRefuse and its cancelling ones to onCancel.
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
    engine::Ref<engine::GameObject> choice;
    engine::Ref<engine::Text> choiceYes;
    engine::Ref<engine::Text> choiceNo;
    Callback _onRefuse;

    // Replaces the callbacks and texts; `watchAd` picks the watch-ad face.
    void Init(const std::string& tips, Callback onOk, Callback onCancelA, const std::string& tittle,
              bool watchAd);
    // The question face: `yes` and `no` label the two answers.
    void InitChoice(const std::string& tips, const std::string& tittle, const std::string& yes,
                    Callback onYes, const std::string& no, Callback onNo, Callback onClose);
    void onConfirm();
    void onRefuse();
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
