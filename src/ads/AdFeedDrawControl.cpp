/*
 * Connects a popup's ad area to the feed ads that AdManager loads. Enabling it asks for an ad at
 * once and subscribes to three bus events: one repeats the request, the other two show and hide
 * the panel. The request hands AdManager a height and a canvas, from which it works out the size
 * in pixels.
 */
#include "ads/AdFeedDrawControl.h"

#include "ads/AdManager.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"

using Velkor::Framework::Event::OperationName;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

void AdFeedDrawControl::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("drawPanel", drawPanel);
    fields.ReadRef("canvas", canvas);
}

UIEventListener AdFeedDrawControl::listener(void (AdFeedDrawControl::*operation)(UIEventParam),
                                            OperationName name) {
    // OnDisable builds its listeners anew instead of keeping those it added, so each removal must
    // name the same operation and string as the matching call in OnEnable.
    return UIEventListener::Bind(this, operation, name);
}

void AdFeedDrawControl::OnEnable() {
    request();
    UIEventManager& bus = UIEventManager::Instance();
    bus.AddEventListener(UIEventDefine::AdEvent::AD_Draw_Request,
                         listener(&AdFeedDrawControl::OnDrawRequest, "OnDrawRequest"));
    bus.AddEventListener(UIEventDefine::AdEvent::AD_Draw_Show,
                         listener(&AdFeedDrawControl::OnDrawShow, "OnDrawShow"));
    bus.AddEventListener(UIEventDefine::AdEvent::AD_Draw_Hide,
                         listener(&AdFeedDrawControl::OnDrawHide, "OnDrawHide"));
}

void AdFeedDrawControl::OnDisable() {
    // Checked first because the bus may already be gone at shutdown, when there is nothing left to
    // unsubscribe from.
    if (!UIEventManager::HasInstance())
        return;
    UIEventManager& bus = UIEventManager::Instance();
    bus.RemoveEventListener(UIEventDefine::AdEvent::AD_Draw_Request,
                            listener(&AdFeedDrawControl::OnDrawRequest, "OnDrawRequest"));
    bus.RemoveEventListener(UIEventDefine::AdEvent::AD_Draw_Show,
                            listener(&AdFeedDrawControl::OnDrawShow, "OnDrawShow"));
    bus.RemoveEventListener(UIEventDefine::AdEvent::AD_Draw_Hide,
                            listener(&AdFeedDrawControl::OnDrawHide, "OnDrawHide"));
}

void AdFeedDrawControl::OnDrawRequest(UIEventParam) {
    request();
}

void AdFeedDrawControl::OnDrawShow(UIEventParam) {
    showPanel(true);
}

void AdFeedDrawControl::OnDrawHide(UIEventParam) {
    showPanel(false);
}

void AdFeedDrawControl::request() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr)
        return;
    // The height is refreshed only while the panel exists. A panel last measured at 300 and since
    // destroyed still leads to a request for 300.
    if (const engine::RectTransform* panel = drawPanel.get())
        panelHeight_ = panel->rect().height;
    if (panelHeight_ <= 0) {
        ads->requestFeed(nullptr, nullptr);  // logged: nothing to size it for
        return;
    }
    // The canvas may be null here; AdManager then derives the scale from the screen size.
    ads->requestFeed(panelHeight_, canvasOfPanel());
}

void AdFeedDrawControl::showPanel(bool shown) {
    if (engine::RectTransform* panel = drawPanel.get())
        panel->gameObject().SetActive(shown);
}

engine::Canvas* AdFeedDrawControl::canvasOfPanel() const {
    if (engine::Canvas* given = canvas.get())
        return given;
    // Without a panel there is no canvas to look up, so the result is null.
    const engine::RectTransform* panel = drawPanel.get();
    return panel != nullptr ? panel->rootCanvas() : nullptr;
}
