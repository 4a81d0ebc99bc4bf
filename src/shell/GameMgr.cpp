/*
 * Sets up the persistent object that carries the frame loop, and passes scene changes to the
 * engine.
 */
#include "shell/GameMgr.h"

#include "diagnostics/VKLog.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "shell/EngineLoop.h"

void GameMgr::Init() {
    if (_engineRoot)
        return;
    VKLog::Debug("GameMgr  ");
    engine::GameObject& root = engine::GameObject::Create("GameEngine");
    // Without this the next scene load would destroy the loop.
    engine::Object::DontDestroyOnLoad(root);
    root.AddComponent<EngineLoop>();
    _engineRoot = engine::Ref<engine::GameObject>(root);
}

void GameMgr::loadScene(const std::string& scenePath) {
    engine::SceneManager::LoadScene(scenePath);
}
