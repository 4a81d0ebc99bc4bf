/*
 * Appends the eligible roots of both scenes to the caller's list, then sorts it in place, so a
 * kept root with a low order can precede an active one.
 */
#include "engine/ui/UiRoots.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

int orderOf(const GameObject* root) {
    const auto* canvas = root->GetComponent<Canvas>();
    return canvas != nullptr ? canvas->sortingOrder : 0;
}

void collectScene(const Scene& scene, std::vector<GameObject*>& out) {
    for (const auto& root : scene.roots()) {
        if (root->destroyed() || !root->activeInHierarchy())
            continue;
        const auto* canvas = root->GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->enabled())
            continue;
        // A borrowed pointer: the scene still owns the object.
        out.push_back(root.get());
    }
}

}  // namespace

void UiRoots::Collect(std::vector<GameObject*>& out) {
    out.clear();
    Engine* engine = Engine::Current();
    // The clear above comes first so that without an engine the caller gets an empty list, not
    // stale pointers.
    if (engine == nullptr)
        return;
    collectScene(engine->activeScene(), out);
    collectScene(engine->dontDestroyScene(), out);
    // Insertion sort: stable, allocation-free, and the list is short.
    for (std::size_t i = 1; i < out.size(); ++i) {
        GameObject* item = out[i];
        const int order = orderOf(item);
        std::size_t j = i;
        // Strict > keeps ties in collection order: with orders 0, 5, 0 the last item passes 5 and
        // stops behind the first 0.
        for (; j > 0 && orderOf(out[j - 1]) > order; --j)
            out[j] = out[j - 1];
        out[j] = item;
    }
}

}  // namespace engine
