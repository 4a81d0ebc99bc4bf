/*
 * Offers an ad and passes the player's answer to one of two callbacks, with a cool-down line kept
 * up to date each frame. Awake binds the buttons, Init supplies the texts and callbacks, and the
 * handlers read the callbacks only when pressed. Enabling and disabling the popup tells FeedAdHost
 * when it may use rectTrans.
 */
#include "screens/LookAD.h"

#include "ads/FeedAdHost.h"
#include "ads/StrategyManager.h"
#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "screens/Tips.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"

void LookAD::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("rectTrans", rectTrans);
    fields.ReadRef("coolTxt", coolTxt);
}

void LookAD::Awake() {
    lab = OndrelExtern::Find<engine::Text>(*this, "lab");
    labTittle = OndrelExtern::Find<engine::Text>(*this, "tittle");
    btn_ok = OndrelExtern::Find<UIButton>(*this, "btn_ok");
    btn_close = OndrelExtern::Find<engine::Button>(*this, "btn_close");
    // Bound once here, so calling Init again only replaces the callbacks.
    const engine::Ref<LookAD> self(*this);
    UIButton::AddClick(btn_ok, engine::WeakCall(self, &LookAD::onConfirm));
    if (btn_close)
        btn_close->onClick().AddListener(engine::WeakCall(self, &LookAD::onCancel));
}

void LookAD::OnEnable() {
    FeedAdHost::OnShown(rectTrans.get());
}

void LookAD::OnDisable() {
    FeedAdHost::OnHidden();
}

void LookAD::Init(const std::string& tips, Callback onOk, Callback onCancelA,
                  const std::string& tittle) {
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancelA);
    if (lab)
        lab->setText(tips);
    if (labTittle)
        labTittle->setText(tittle);
}

// Leaves the popup open; closing it after the ad is up to the opener.
void LookAD::onConfirm() {
    if (_onOk)
        _onOk();
}

void LookAD::onCancel() {
    if (_onCancel)
        _onCancel();
    // Comes last, so the callback runs while the popup still exists.
    ResMgr::instance().Release(&gameObject());
}

void LookAD::Update() {
    if (!coolTxt)
        return;
    const StrategyManager& strategy = StrategyManager::Instance();
    coolTxt->gameObject().SetActive(strategy.IsAdCool());
    if (strategy.IsAdCool()) {
        const std::string text = Tips::CoolTimeText(strategy.AdCoolTime());
        // The label is written only when the displayed time changes, not on each frame.
        if (coolTxt->text() != text)
            coolTxt->setText(text);
    }
}
