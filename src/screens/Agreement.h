#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The scrolling user agreement "prefabs/userAgreement", opened from the
// consent popup. Its paragraphs are stored separated by backslash-n pairs,
// shown as line breaks. Closing releases the popup.
//
// Children "content/btn_close" (Button) and
// "content/Scroll View/Viewport/Content/lab".
class Agreement : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Text> lab;
    // Kept for the opener; the popup itself never calls them.
    Callback _onAgree;
    Callback _onRefuse;

    void init(Callback onAgree, Callback onRefuse);
    void onClose();

protected:
    void Awake() override;
};
