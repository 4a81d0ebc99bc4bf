#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/UIButton.h"

// The scrolling privacy policy "prefabs/PrivacyPolicy", opened from the
// consent popup and from the settings popup. Both of its buttons close it.
//
// Children "content/btn_agree" (UIButton), "content/btn_close" (Button) and
// "content/Scroll View/Viewport/Content/Text".
class PrivacyPolicy : public engine::MonoBehaviour {
public:
    engine::Ref<UIButton> btn_agree;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Text> lab;

    void onContinue();

protected:
    void Awake() override;
};
