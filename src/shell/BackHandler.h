#pragma once

#include <cstdint>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class PopupBackKey;

// The back key (Escape on desktop). While a popup is open the key is the
// popup's: the one opened last gets it (see PopupBackKey). With none open,
// the key walks the stack of scene names: a screen that hands over to another
// pushes its own name, and the key pops the last name and reopens that scene,
// or quits when the stack is empty.
class BackHandler {
public:
    static BackHandler _instance;

    // Most recent on top; lives for the whole process.
    std::stack<std::string> sceneOrder;

    void AddScene(const std::string& sceneName);
    // Handles the back key released in this frame; called once per frame by
    // each BackListener. One release is handled once, however many
    // listeners there are: by the top popup, or else by the scene stack.
    void PopScene();

    // Called by a popup while it opens and closes. A popup destroyed without
    // closing drops out by itself.
    void OpenPopup(PopupBackKey& popup);
    void ClosePopup(const PopupBackKey& popup);
    // The open popup that gets the back key now, or nullptr.
    PopupBackKey* TopPopup();

private:
    std::uint64_t handledFrame_ = 0;  // Input::frameSerial() of the last release handled
    std::vector<engine::Ref<PopupBackKey>> popupOrder_;  // in opening order, weak
};
