#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation;
class Scene;

// Scene switching on the running engine. A scene is content/scenes/<name>.json
// (format in Template.h). The switch happens in the scene-switch phase of the
// frame (see Engine.h), not in the call: every object not kept with
// DontDestroyOnLoad then gets OnDisable/OnDestroy and is freed, and the new
// scene's objects get Awake/OnEnable.
class SceneManager {
public:
    // False (logged) when the scene file is missing or not valid JSON.
    static bool LoadScene(std::string_view name);
    // nullptr (logged) when the scene file is missing or not valid JSON.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // An empty scene named "" before any load, or when no engine runs.
    static const Scene& GetActiveScene();
    // Raised in the scene-switch phase just before the active scene is
    // replaced (before its objects are destroyed).
    static Event<>& sceneSwitching();
};

}  // namespace engine
