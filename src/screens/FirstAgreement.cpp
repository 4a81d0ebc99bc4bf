/*
 * Wires the buttons of the consent popup, forwards the player's answer to the callbacks given to
 * init, and opens the document popups. The callbacks are looked up at the press, so init may come
 * after Awake. Both links go through showDocument, which keeps the open document in _addObj.
 */
#include "screens/FirstAgreement.h"

#include "engine/core/FieldReader.h"
#include "engine/core/WeakCall.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"

namespace {

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.get())
        b->onClick().AddListener(std::move(action));
}

}  // namespace

void FirstAgreement::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("lab", lab);
}

void FirstAgreement::Awake() {
    btn_agree = OndrelExtern::Find<UIButton>(*this, "content/btn_Agree");
    btn_refuse = OndrelExtern::Find<UIButton>(*this, "content/btn_Refuse");
    btn_close = OndrelExtern::Find<engine::Button>(*this, "content/btn_close");
    btn_Agreement = OndrelExtern::Find<engine::Button>(*this, "content/btn_Agreement");
    btn_Privacy = OndrelExtern::Find<engine::Button>(*this, "content/btn_Privacy");
    const engine::Ref<FirstAgreement> self(*this);
    OnClick(btn_Agreement, engine::WeakCall(self, &FirstAgreement::onShowAgreement));
    OnClick(btn_Privacy, engine::WeakCall(self, &FirstAgreement::onShowPrivacy));
    UIButton::AddClick(btn_agree, engine::WeakCall(self, &FirstAgreement::onAgree));
    OnClick(btn_close, engine::WeakCall(self, &FirstAgreement::onRefuse));
    UIButton::AddClick(btn_refuse, engine::WeakCall(self, &FirstAgreement::onRefuse));
}

void FirstAgreement::init(Callback onAgree, Callback onRefuse) {
    _onAgree = std::move(onAgree);
    _onRefuse = std::move(onRefuse);
}

void FirstAgreement::onAgree() {
    // Calling an empty std::function throws, so a press before init is ignored.
    if (_onAgree)
        _onAgree();
}

void FirstAgreement::onRefuse() {
    if (_onRefuse)
        _onRefuse();
}

void FirstAgreement::moveObj() {
    // The document may have closed itself already, as Agreement::onClose releases its own object,
    // so the Ref is asked before releasing.
    if (engine::GameObject* open = _addObj.get())
        ResMgr::instance().Release(open);
    _addObj.reset();
}

void FirstAgreement::onShowAgreement() {
    showDocument(kUserAgreement);
}

void FirstAgreement::onShowPrivacy() {
    showDocument(kPrivacyPolicy);
}

// Placed under this popup's parent, after it, so the document lies above it.
void FirstAgreement::showDocument(const char* path) {
    // Released first, so a second press replaces the open document instead of stacking another on
    // it. If the new one cannot be made, _addObj stays empty.
    moveObj();
    engine::GameObject* document = ResMgr::instance().GetInstance(path);
    if (document == nullptr)
        return;
    document->SetParent(gameObject().parent());
    _addObj = document;
}
