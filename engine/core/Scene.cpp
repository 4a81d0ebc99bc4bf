/*
 * Keeps the ordered list that owns a scene's root objects, and moves roots in and out of it while
 * updating each one's pointer back to the scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) {
        if (!r->destroyed())
            out.push_back(r.get());
    }
    return out;
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject& added = *root;
    added.parent_ = nullptr;
    added.scene_ = this;
    roots_.push_back(std::move(root));
    // Parent, scene and list entry are set first, so callbacks run from here find the object in
    // its place.
    if (Engine* engine = Engine::Current())
        engine->lifecycle().RefreshTree(added);
    return added;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the object along with its list
    // entry.
    std::unique_ptr<GameObject> taken = std::move(*it);
    roots_.erase(it);
    taken->scene_ = nullptr;
    return taken;
}

}  // namespace engine
