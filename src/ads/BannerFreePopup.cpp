/*
 * Remembers in hidBanner_ whether enabling the popup hid a banner, so disabling it asks for one
 * back only then.
 */
#include "ads/BannerFreePopup.h"

#include "ads/AdManager.h"

void BannerFreePopup::OnEnable() {
    AdManager* ads = AdManager::Instance();
    hidBanner_ = ads != nullptr && AdManager::bannerShow;
    if (hidBanner_)
        ads->HideBanner();
}

void BannerFreePopup::OnDisable() {
    if (!hidBanner_)
        return;
    hidBanner_ = false;
    if (AdManager* ads = AdManager::Instance())
        ads->ShowBanner();
}
