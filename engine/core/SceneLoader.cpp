/*
 * Queues scene loads and carries them out later, in request order. Request only looks up the
 * scene's file and appends an entry; ApplyPending builds the front entry's objects and hands them
 * to the engine for activation. The optional operation carries progress, completion and failure
 * back to the requester, and can hold a built scene at the front of the queue.
 */
#include "engine/core/SceneLoader.h"

#include <fmt/format.h>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// Progress shown while a scene is built but not yet active; it becomes 1 after activation.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Clear() {
    queue_.clear();
}

std::string SceneLoader::ResourcePath(std::string_view sceneName) {
    return fmt::format("scenes/{}", sceneName);
}

bool SceneLoader::Request(std::string_view name, std::shared_ptr<AsyncOperation> operation) {
    const Template* file = name.empty() ? nullptr : engine_.templates().Load(ResourcePath(name));
    if (file == nullptr) {
        Debug::LogError(
            fmt::format("Scene \"{}\" couldn't be loaded: no valid file content/{}.json", name,
                        ResourcePath(name)));
        return false;
    }
    queue_.push_back({std::string(name), file, std::move(operation)});
    return true;
}

void SceneLoader::ApplyPending() {
    // Loads requested by the scenes activated here wait for the next frame.
    for (std::size_t budget = queue_.size(); budget > 0 && !queue_.empty(); --budget) {
        Pending& next = queue_.front();
        if (!next.built) {
            auto roots = TemplateBuilder::BuildScene(*next.file);
            if (!roots) {
                Debug::LogError(fmt::format("Scene \"{}\" failed to load; \"{}\" stays active",
                                            next.name, engine_.activeScene().name()));
                // A failed load is marked done as well as failed, and the loop goes on to the next
                // entry.
                if (next.operation) {
                    next.operation->failed_ = true;
                    next.operation->done_ = true;
                }
                queue_.pop_front();
                continue;
            }
            next.roots = std::move(*roots);
            next.built = true;
            if (next.operation)
                next.operation->progress_ = kBuiltProgress;
        }
        // Returning keeps the order: later requests wait behind a held scene. Its built flag
        // spares it a second build on the next call.
        if (next.operation && !next.operation->allowActivation_)
            return;
        // Moved out and popped before activation, because code run by it may add requests or clear
        // the queue, which would leave next dangling.
        Pending ready = std::move(next);
        queue_.pop_front();
        engine_.sceneSwitchingEvent().Invoke();
        StartupProfile::Mark("scene " + ready.name + " activating");
        {
            const StartupProfile::Scope phase("scene activate");
            engine_.ActivateScene(ready.name, std::move(ready.roots));
        }
        StartupProfile::Mark("scene " + ready.name + " active");
        if (ready.operation) {
            ready.operation->progress_ = 1;
            ready.operation->done_ = true;
        }
    }
}

}  // namespace engine
