/*
 * Answers the three buttons of the loss popup, which the base class finds and binds in Awake:
 * replay and back load a scene, while skip asks for a rewarded video.
 */
#include "screens/Failed.h"

#include "ads/AdManager.h"
#include "core/GameData.h"
#include "diagnostics/VKLog.h"
#include "shell/GameMgr.h"
#include "shell/SceneNames.h"

void Failed::Awake() {
    // Must run first, as btn_NextLevel is null until the base class has looked it up.
    GameResultPopup::Awake();
    if (btn_NextLevel)
        btn_NextLevel->setInteractable(true);
}

void Failed::onNextLevel() {
    if (btn_NextLevel) {
        btn_NextLevel->setInteractable(false);
        btn_NextLevel->setEnabled(false);
    }
    // The request clears isNextOrScore once the video is asked for.
    if (AdManager* ads = AdManager::Instance())
        ads->showRewarded(RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::SkipLevel));
    else
        VKLog::Error("Failed.onNextLevel: no ad manager for the skip video");
}

void Failed::onResetGame() {
    GameMgr::instance().loadScene(SceneNames::kGameScene);
}

void Failed::onBackMain() {
    GameMgr::instance().loadScene(SceneNames::kSelectLevel);
}
