/*
 * Binds the close button and fills the label with the agreement text when the popup awakes;
 * closing hands the popup's own object to ResMgr for release.
 */
#include "screens/Agreement.h"

#include "engine/core/WeakCall.h"
#include "screens/DocumentText.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"

void Agreement::Awake() {
    btn_close = OndrelExtern::Find<engine::Button>(*this, "content/btn_close");
    if (btn_close)
        btn_close->onClick().AddListener(
            engine::WeakCall(engine::Ref<Agreement>(*this), &Agreement::onClose));
    lab = OndrelExtern::Find<engine::Text>(*this, "content/Scroll View/Viewport/Content/lab");
    // The label must still hold its template text here, because Show measures that before
    // replacing it.
    if (lab)
        DocumentText::Show(*lab, DocumentText::Load(DocumentText::kUserAgreement));
}

void Agreement::init(Callback onAgree, Callback onRefuse) {
    _onAgree = std::move(onAgree);
    _onRefuse = std::move(onRefuse);
}

void Agreement::onClose() {
    ResMgr::instance().Release(&gameObject());
}
