#pragma once

#include <cstdint>
#include <stack>
#include <string>

// The back key's stack of scene names. A screen that hands over to another
// pushes its own name; the device back key (Escape on desktop) pops the last
// name and reopens that scene, or quits when the stack is empty.
class BackHandler {
public:
    static BackHandler _instance;

    // Most recent on top; lives for the whole process.
    std::stack<std::string> sceneOrder;

    void AddScene(const std::string& sceneName);
    // Handles the back key released in this frame; called once per frame by
    // each BackListener. One release is handled once, however many
    // listeners there are.
    void PopScene();

private:
    std::uint64_t handledFrame_ = 0;  // Input::frameSerial() of the last release handled
};
