#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// The consent popup "prefabs/FirstAgreement", shown on the start screen
// until the player has agreed once. Agree and refuse (or close) only call
// back: the opener closes the popup. The links open the user agreement or
// the privacy policy beside this popup, one document at a time.
//
// Template field: "lab". Children "content/btn_Agree", "content/btn_Refuse"
// (UIButton), "content/btn_close", "content/btn_Agreement" and
// "content/btn_Privacy" (Button).
class FirstAgreement : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kUserAgreement = "prefabs/userAgreement";
    static constexpr const char* kPrivacyPolicy = "prefabs/PrivacyPolicy";

    engine::Ref<UIButton> btn_agree;
    engine::Ref<UIButton> btn_refuse;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_Agreement;
    engine::Ref<engine::Button> btn_Privacy;
    engine::Ref<engine::Text> lab;
    Callback _onAgree;
    Callback _onRefuse;
    // The document popup this one has open.
    engine::Ref<engine::GameObject> _addObj;

    void init(Callback onAgree, Callback onRefuse);
    // Releases the open document popup, if any.
    void moveObj();
    void onShowAgreement();
    void onShowPrivacy();
    void onRefuse();
    void onAgree();

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void Awake() override;

private:
    void showDocument(const char* path);
};
