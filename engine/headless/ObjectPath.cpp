/*
 * Looks up live objects by slash-separated path. Resolve picks one of two searches by the prefix:
 * a depth-first walk of whole trees, or a lookup from the roots only. Both take their roots from
 * liveRoots, so the active scene is searched before the kept objects.
 */
#include "engine/headless/ObjectPath.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr std::string_view kAnyDepth = "**/";

// Gathers pointers that the scenes own; use them at once, before a frame can destroy objects.
// Empty when no engine runs.
std::vector<GameObject*> liveRoots() {
    std::vector<GameObject*> roots;
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        return roots;
    for (Scene* scene : {&engine->activeScene(), &engine->dontDestroyScene()}) {
        for (const auto& root : scene->roots()) {
            if (!root->destroyed())
                roots.push_back(root.get());
        }
    }
    return roots;
}

// Splits at the first slash: "panel/list/item" gives "panel" and leaves "list/item" in rest.
// Without a slash the whole path is the step and rest is empty.
std::string_view firstStep(std::string_view path, std::string_view& rest) {
    const auto slash = path.find('/');
    rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return path.substr(0, slash);
}

// Depth first, parents before children, siblings in order.
GameObject* findInTree(GameObject& at, std::string_view name, std::string_view rest,
                       bool activeOnly) {
    if (!at.destroyed() && at.name() == name) {
        GameObject* hit = at.FindChild(rest);
        // An inactive hit does not end an active-only search; the walk goes on into the children
        // and then the siblings.
        if (hit != nullptr && (!activeOnly || hit->activeInHierarchy()))
            return hit;
    }
    for (int i = 0; i < at.childCount(); ++i) {
        GameObject* child = at.GetChild(i);
        // Skips the whole subtree of a destroyed child.
        if (child == nullptr || child->destroyed())
            continue;
        if (GameObject* hit = findInTree(*child, name, rest, activeOnly))
            return hit;
    }
    return nullptr;
}

GameObject* resolveAnyDepth(std::string_view path) {
    std::string_view rest;
    const std::string_view name = firstStep(path, rest);
    if (name.empty())
        return nullptr;
    const std::vector<GameObject*> roots = liveRoots();
    // The first pass covers every root before the second begins, so an active match in the last
    // root beats an inactive one in the first.
    for (bool activeOnly : {true, false}) {
        for (GameObject* root : roots) {
            if (GameObject* hit = findInTree(*root, name, rest, activeOnly))
                return hit;
        }
    }
    return nullptr;
}

// Tries the full path below every root before any root's own name counts. So for "Canvas/ok", a
// child "Canvas" with "ok" under a later root wins over an earlier root named "Canvas".
GameObject* resolveBelowRoot(std::string_view path) {
    const std::vector<GameObject*> roots = liveRoots();
    for (GameObject* root : roots) {
        if (GameObject* hit = root->FindChild(path))
            return hit;
    }
    std::string_view rest;
    const std::string_view name = firstStep(path, rest);
    for (GameObject* root : roots) {
        if (root->name() == name) {
            if (GameObject* hit = root->FindChild(rest))
                return hit;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* ObjectPath::Resolve(std::string_view path) {
    if (path.empty())
        return nullptr;
    if (path.starts_with(kAnyDepth))
        return resolveAnyDepth(path.substr(kAnyDepth.size()));
    // Without the prefix there is no search by depth: the path must start directly at or below a
    // root.
    return resolveBelowRoot(path);
}

}  // namespace engine
