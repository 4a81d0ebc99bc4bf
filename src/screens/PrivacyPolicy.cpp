/*
 * Loads the policy text into the scrolling label when the popup wakes and hands the popup back to
 * ResMgr when either button is pressed.
 */
#include "screens/PrivacyPolicy.h"

#include "engine/core/WeakCall.h"
#include "screens/DocumentText.h"
#include "shell/OndrelExtern.h"
#include "shell/ResMgr.h"

void PrivacyPolicy::Awake() {
    btn_agree = OndrelExtern::Find<UIButton>(*this, "content/btn_agree");
    btn_close = OndrelExtern::Find<engine::Button>(*this, "content/btn_close");
    // Both buttons share this callback, so agreeing here records nothing and only closes the
    // popup.
    const auto close =
        engine::WeakCall(engine::Ref<PrivacyPolicy>(*this), &PrivacyPolicy::onContinue);
    UIButton::AddClick(btn_agree, close);
    if (btn_close)
        btn_close->onClick().AddListener(close);
    lab = OndrelExtern::Find<engine::Text>(*this, "content/Scroll View/Viewport/Content/Text");
    if (lab)
        DocumentText::Show(*lab, DocumentText::Load(DocumentText::kPrivacyPolicy));
}

void PrivacyPolicy::onContinue() {
    ResMgr::instance().Release(&gameObject());
}
