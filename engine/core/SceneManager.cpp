#include "engine/core/SceneManager.h"

#include <fmt/format.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"

namespace engine {

bool SceneManager::LoadScene(std::string_view name) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Debug::LogError(fmt::format("LoadScene(\"{}\") needs a running engine", name));
        return false;
    }
    return engine->scenes().Request(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Debug::LogError(fmt::format("LoadSceneAsync(\"{}\") needs a running engine", name));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The queue and the caller share this operation. A refused request has already been logged by
    // the loader.
    if (!engine->scenes().Request(name, operation))
        return nullptr;
    return operation;
}

const Scene& SceneManager::GetActiveScene() {
    static const Scene none("");
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->activeScene() : none;
}

Event<>& SceneManager::sceneSwitching() {
    static Event<> detached;  // stands in while no engine runs; never raised
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->sceneSwitchingEvent() : detached;
}

}  // namespace engine
