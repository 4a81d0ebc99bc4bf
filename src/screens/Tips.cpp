/*
 * Fills the tip popup, passes its button presses to stored callbacks and keeps the confirm button
 * in step with the ad strategy. Open makes an instance and runs Init, while InitChoice runs Init
 * and then swaps the face. From then on Update sets the button and the reason line each frame,
 * whichever face is shown.
 */
#include "screens/Tips.h"

#include <fmt/format.h>

#include "ads/StrategyManager.h"
#include "engine/core/FieldReader.h"
#include "shell/ResMgr.h"

void Tips::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
    fields.ReadRef("lab", lab);
    fields.ReadRef("labTittle", labTittle);
    fields.ReadRef("coolTxt", coolTxt);
    fields.ReadRef("confirmButton", confirmButton);
    fields.ReadRef("normal", normal);
    fields.ReadRef("ad", ad);
    fields.ReadRef("choice", choice);
    fields.ReadRef("choiceYes", choiceYes);
    fields.ReadRef("choiceNo", choiceNo);
}

// Sets all three faces and clears _onRefuse, so a tip that last asked a question can be reused as
// a plain one without keeping its old answer.
void Tips::Init(const std::string& tips, Callback onOk, Callback onCancelA,
                const std::string& tittle, bool watchAd) {
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancelA);
    if (lab)
        lab->setText(tips);
    if (labTittle)
        labTittle->setText(tittle);
    if (ad)
        ad->SetActive(watchAd);
    if (normal)
        normal->SetActive(!watchAd);
    if (choice)
        choice->SetActive(false);
    _onRefuse = nullptr;
}

void Tips::InitChoice(const std::string& tips, const std::string& tittle, const std::string& yes,
                      Callback onYes, const std::string& no, Callback onNo, Callback onClose) {
    // Init has to run first: it hides the choice face and empties _onRefuse, and would undo the
    // lines below if it came after them.
    Init(tips, std::move(onYes), std::move(onClose), tittle, false);
    _onRefuse = std::move(onNo);
    if (normal)
        normal->SetActive(false);
    if (choice)
        choice->SetActive(true);
    if (choiceYes)
        choiceYes->setText(yes);
    if (choiceNo)
        choiceNo->setText(no);
}

// After a plain Init there is no refuse callback. Calling an empty std::function throws, hence the
// test here and in the two handlers below.
void Tips::onRefuse() {
    if (_onRefuse)
        _onRefuse();
}

void Tips::onConfirm() {
    if (_onOk)
        _onOk();
}

void Tips::onCancel() {
    if (_onCancel)
        _onCancel();
}

engine::GameObject* Tips::Open(engine::GameObject* parent, const std::string& tips, Callback onOk,
                               Callback onCancelA, const std::string& tittle, bool watchAd) {
    engine::GameObject* popup = ResMgr::instance().GetInstance("prefabs/TipsBg");
    if (popup == nullptr)
        return nullptr;
    if (parent != nullptr)
        popup->SetParent(parent);
    if (Tips* tip = popup->GetComponent<Tips>())
        tip->Init(tips, std::move(onOk), std::move(onCancelA), tittle, watchAd);
    return popup;
}

// 3725 gives 01:02:05. The hours wrap at 24, so 90000 (25 hours) gives 01:00:00, and a negative
// count gives 00:00:00.
std::string Tips::CoolTimeText(int seconds) {
    const int s = seconds > 0 ? seconds : 0;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600 % 24, s / 60 % 60, s % 60);
}

void Tips::Update() {
    const StrategyManager& strategy = StrategyManager::Instance();
    // Only one reason is shown at a time: a cool-down comes before used-up views, and those before
    // a ban. When none applies, the button works again and the line is hidden.
    if (strategy.IsAdCool()) {
        const char* prefix =
            strategy.AdCoolType() == AdCoolType::Limit ? "广告冷却中: " : "广告(20001)冷却中: ";
        showReason(prefix + CoolTimeText(strategy.AdCoolTime()));
    } else if (strategy.NotLeftRVTimes()) {
        showReason("今日次数已用完");
    } else if (strategy.IsBan()) {
        showReason("账号异常中，需要进行养号...");
    } else {
        if (confirmButton)
            confirmButton->setInteractable(true);
        if (coolTxt)
            coolTxt->gameObject().SetActive(false);
    }
}

void Tips::showReason(const std::string& reason) {
    if (confirmButton)
        confirmButton->setInteractable(false);
    if (coolTxt) {
        coolTxt->gameObject().SetActive(true);
        // Called every frame while blocked, but the countdown changes only by whole seconds, so an
        // unchanged text is not set again.
        if (coolTxt->text() != reason)
            coolTxt->setText(reason);
    }
}
