/*
 * Creates the persistent holder object unless a live root of that name is already among the
 * objects kept across scene loads.
 */
#include "shell/BackList.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kHolderName = "BackHandler";

bool holderExists() {
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr)
        return false;
    for (const auto& root : running->dontDestroyScene().roots()) {
        // A root already marked destroyed does not count, so a new holder can replace it.
        if (!root->destroyed() && root->name() == kHolderName)
            return true;
    }
    return false;
}

}  // namespace

void BackList::Awake() {
    if (holderExists())
        return;
    engine::GameObject& holder = engine::GameObject::Create(kHolderName);
    engine::Object::DontDestroyOnLoad(holder);
}
