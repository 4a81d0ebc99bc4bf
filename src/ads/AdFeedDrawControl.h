#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"

namespace engine {
class FieldReader;
}

// On a popup that hosts a feed ad: reserves the area the plug-in draws it in.
// While the popup is active it asks for a feed ad sized to `drawPanel` (again
// after each removal, so the next popup finds one loaded), and shows the
// panel while a feed ad is on screen.
//
// Template fields: "drawPanel" (the area; start it hidden), "canvas"
// (optional: the canvas whose scale sizes the ad; the popup's own root canvas
// when not given, as a popup template cannot name its host's).
class AdFeedDrawControl : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> drawPanel;
    engine::Ref<engine::Canvas> canvas;

    void OnDrawRequest(Velkor::Framework::Event::UIEventParam param);
    void OnDrawShow(Velkor::Framework::Event::UIEventParam param);
    void OnDrawHide(Velkor::Framework::Event::UIEventParam param);

    void Deserialize(engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void request();
    void showPanel(bool shown);
    engine::Canvas* canvasOfPanel() const;

    // The panel's height when it was last seen: a popup going away asks for
    // the next popup's feed ad while its own objects are already gone.
    float panelHeight_ = 0;
    Velkor::Framework::Event::UIEventListener listener(
        void (AdFeedDrawControl::*operation)(Velkor::Framework::Event::UIEventParam),
        Velkor::Framework::Event::OperationName name);
};
