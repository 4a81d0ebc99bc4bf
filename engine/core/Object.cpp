/*
 * Gives each object an id and a shared handle, and routes the static operations to the current
 * engine. The handle is the state that Refs and the object have in common: it outlives the object
 * and tells a Ref whether the target is still there. Destroying is passed on to the Lifecycle,
 * while instantiating builds a detached tree first and then hands its ownership to a parent or to
 * the active scene.
 */
#include "engine/core/Object.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {
namespace {

// Atomic, so objects constructed on different threads still draw different ids.
std::atomic<int> nextInstanceId{1};

}  // namespace

Object::Object()
    : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId.fetch_add(1)) {
    handle_->object = this;
}

Object::~Object() {
    // Refs may still hold the handle. Setting both fields here empties them even when the object
    // is freed without a Destroy call.
    handle_->object = nullptr;
    handle_->destroyed = true;
}

void Object::Destroy(Object* object) {
    Engine* engine = Engine::Current();
    if (object == nullptr || engine == nullptr)
        return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        engine->lifecycle().MarkDestroyed(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        engine->lifecycle().MarkDestroyed(*component);
    }
}

void Object::DontDestroyOnLoad(Object& object) {
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        return;
    GameObject* target = dynamic_cast<GameObject*>(&object);
    if (target == nullptr) {
        if (auto* component = dynamic_cast<Component*>(&object))
            target = &component->gameObject();
    }
    // A component stands for the object it is on. An object already marked destroyed stays in its
    // scene.
    if (target == nullptr || target->destroyed())
        return;
    if (target->parent() != nullptr) {
        Debug::LogWarning(fmt::format(
            "DontDestroyOnLoad only works for root objects; \"{}\" is not one", target->path()));
        return;
    }
    Scene* home = target->scene();
    Scene& kept = engine->dontDestroyScene();
    if (home == nullptr || home == &kept)
        return;
    kept.AddRoot(home->TakeRoot(*target));
}

GameObject* Object::Instantiate(std::string_view templatePath) {
    const Template* source = Resources::LoadTemplate(templatePath);
    if (source == nullptr) {
        Debug::LogError(fmt::format("Instantiate: no template \"{}\"", templatePath));
        return nullptr;
    }
    return Instantiate(*source);
}

GameObject* Object::Instantiate(const Template& source, GameObject* parent) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Debug::LogError("Instantiate needs a running engine");
        return nullptr;
    }
    std::unique_ptr<GameObject> root = TemplateBuilder::Build(source);
    if (!root)
        return nullptr;
    // Taken before the move, since `root` is empty afterwards; the object itself stays at the same
    // address.
    GameObject& placed = *root;
    if (parent != nullptr) {
        parent->adoptChild(std::move(root));
        engine->lifecycle().RefreshTree(placed);
    } else {
        engine->activeScene().AddRoot(std::move(root));
    }
    return &placed;
}

}  // namespace engine
