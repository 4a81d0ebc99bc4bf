/*
 * Pairs a popup's appearance with a loaded feed ad, and its departure with the banner.
 */
#include "ads/FeedAdHost.h"

#include "ads/AdManager.h"
#include "engine/ui/RectTransform.h"

void FeedAdHost::OnShown(engine::RectTransform* panel) {
    AdManager* ads = AdManager::Instance();
    const bool show = ads != nullptr && AdManager::feedLoaded;
    if (show)
        ads->ShowFeedAd();
    // Set outright, not added, so repeated shows leave the panel at 120.
    if (panel != nullptr)
        panel->anchoredPosition.y = show ? kPanelRaise : 0;
}

void FeedAdHost::OnHidden() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr)
        return;
    if (AdManager::feedShow)
        ads->RemoveFeedAd();
    ads->ShowBanner();
}
