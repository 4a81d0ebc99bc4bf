#include "shell/BackHandler.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"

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
    if (sceneOrder.empty()) {
        engine::Application::Quit();
        return;
    }
    const std::string sceneName = sceneOrder.top();
    sceneOrder.pop();
    engine::SceneManager::LoadScene(sceneName);
}
