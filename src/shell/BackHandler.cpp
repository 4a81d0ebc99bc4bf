/*
 * Gives each back-key release to one taker: the newest live popup, or else the scene stack. Popups
 * join through OpenPopup and leave through ClosePopup, and weak entries whose popup is gone are
 * pruned whenever the list is changed or searched.
 */
#include "shell/BackHandler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"
#include "shell/PopupBackKey.h"

BackHandler BackHandler::_instance;

void BackHandler::AddScene(const std::string& sceneName) {
    sceneOrder.push(sceneName);
}

void BackHandler::PopScene() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape))
        return;
    const std::uint64_t frame = engine::Input::frameSerial();
    if (handledFrame_ == frame)
        return;
    handledFrame_ = frame;
    if (PopupBackKey* popup = TopPopup()) {
        popup->OnBack();
        return;
    }
    if (sceneOrder.empty()) {
        engine::Application::Quit();
        return;
    }
    // Copied before the pop, which destroys the string that top refers to.
    const std::string sceneName = sceneOrder.top();
    sceneOrder.pop();
    engine::SceneManager::LoadScene(sceneName);
}

void BackHandler::OpenPopup(PopupBackKey& popup) {
    // Removing the popup first keeps it to one entry and moves a reopened one to the top.
    ClosePopup(popup);
    popupOrder_.emplace_back(popup);
}

void BackHandler::ClosePopup(const PopupBackKey& popup) {
    std::erase_if(popupOrder_,
                  [&](const engine::Ref<PopupBackKey>& open) { return !open || open == &popup; });
}

PopupBackKey* BackHandler::TopPopup() {
    // A released popup reads as gone at once, before its end-of-frame removal.
    std::erase_if(popupOrder_, [](const engine::Ref<PopupBackKey>& open) { return !open; });
    return popupOrder_.empty() ? nullptr : popupOrder_.back().get();
}
