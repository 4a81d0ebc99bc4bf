/*
 * Builds and rearranges the object tree and looks objects up by name or path. One unique_ptr owns
 * each placed object, in its parent's children_ or its scene's roots_, so a move takes that
 * pointer out with detachFromOwner and hands it to adoptChild or Scene::AddRoot. parent_ and
 * scene_ mirror that place and must change with it. Adding a child, switching the active flag or
 * moving under a parent ends in Lifecycle::RefreshTree when an engine is running, which brings
 * activeInHierarchy_ up to date and makes the callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

Engine& requireEngine(const char* what) {
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        throw std::logic_error(std::string(what) + " needs a running engine");
    return *engine;
}

// The next step of a "/" path, and the rest after it.
std::string_view nextStep(std::string_view& rest) {
    const auto slash = rest.find('/');
    std::string_view step = rest.substr(0, slash);
    // "a/b" returns "a" and leaves "b"; "a" and "a/" both leave nothing, so a trailing slash makes
    // no difference.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    return step;
}

// Takes the first active match at each step and does not back up: with two siblings named "a",
// "a/b" fails if the first one has no "b".
GameObject* findActivePath(GameObject& from, std::string_view rest) {
    GameObject* at = &from;
    while (!rest.empty()) {
        std::string_view step = nextStep(rest);
        GameObject* next = nullptr;
        for (int i = 0; i < at->childCount(); ++i) {
            GameObject* c = at->GetChild(i);
            if (!c->destroyed() && c->activeInHierarchy() && c->name() == step) {
                next = c;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    return at;
}

// Depth first over a tree: the first active object named `first` from which
// the rest of the path leads somewhere.
GameObject* findAnywhere(GameObject& node, std::string_view first, std::string_view rest) {
    if (node.destroyed() || !node.activeInHierarchy())
        return nullptr;
    if (node.name() == first) {
        // A name match whose remaining path fails does not end the search; the children are still
        // tried, so "a/b" is also found under a deeper "a".
        if (GameObject* hit = findActivePath(node, rest))
            return hit;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (GameObject* hit = findAnywhere(*node.GetChild(i), first, rest))
            return hit;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    Engine& engine = requireEngine("GameObject::Create");
    return engine.activeScene().AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& added = *child;
    adoptChild(std::move(child));
    // Must follow adoptChild, since RefreshTree reads the new parent to decide whether the child
    // is active.
    if (Engine* engine = Engine::Current())
        engine->lifecycle().RefreshTree(added);
    return added;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_)
        return;
    activeSelf_ = active;
    if (Engine* engine = Engine::Current())
        engine->lifecycle().RefreshTree(*this);
}

void GameObject::SetParent(GameObject* parent) {
    // An object with neither parent nor scene passes this test even for nullptr, because it is not
    // a root yet and may still need placing.
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr))
        return;
    if (parent != nullptr && isSelfOrAncestorOf(*parent)) {
        Debug::LogError("SetParent: \"" + parent->path() + "\" is inside \"" + path() +
                        "\"; the parent stays");
        return;
    }
    // Read before detaching: scene() climbs through parent_, which detachFromOwner clears, and the
    // scene to return to would be lost.
    Scene* home = scene();
    Engine* engine = Engine::Current();
    if (parent == nullptr && home == nullptr) {
        if (engine == nullptr)
            return;
        home = &engine->activeScene();
    }
    std::unique_ptr<GameObject> self = detachFromOwner();
    // No list owns the object, so nothing has been changed yet and returning leaves the tree as it
    // was.
    if (!self) {
        Debug::LogError("SetParent: \"" + name_ + "\" is still being built and cannot move");
        return;
    }
    if (parent != nullptr) {
        parent->adoptChild(std::move(self));
        // The object itself has not moved in memory, so this is still valid. A move between two
        // active parents leaves activeInHierarchy_ equal and makes no callbacks.
        if (engine != nullptr)
            engine->lifecycle().RefreshTree(*this);
    } else {
        home->AddRoot(std::move(self));
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// The list that owns this object, or nullptr for a detached one; callers must handle that case.
std::vector<std::unique_ptr<GameObject>>* GameObject::siblings() const {
    if (parent_ != nullptr)
        return &parent_->children_;
    if (scene_ != nullptr)
        return &scene_->roots_;
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto* list = siblings();
    if (list == nullptr)
        return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = siblings();
    if (list == nullptr || list->empty())
        return;
    const int last = static_cast<int>(list->size()) - 1;
    // The list is not empty here, so last is at least 0 and the clamp bounds are in order.
    const auto to = static_cast<std::ptrdiff_t>(std::clamp(index, 0, last));
    const auto from = static_cast<std::ptrdiff_t>(GetSiblingIndex());
    if (from < to) {
        // Moving A from 0 to 2 in A B C D rotates the first three entries and gives B C A D. The
        // other branch moves D from 3 to 1 and gives A D B C.
        std::rotate(list->begin() + from, list->begin() + from + 1, list->begin() + to + 1);
    } else if (to < from) {
        std::rotate(list->begin() + to, list->begin() + from, list->begin() + from + 1);
    }
}

void GameObject::SetAsLastSibling() {
    if (const auto* list = siblings())
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    return root->scene_;
}

std::string GameObject::path() const {
    if (parent_ == nullptr)
        return name_;
    return parent_->path() + "/" + name_;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    auto* at = const_cast<GameObject*>(this);
    std::string_view rest = path;
    while (!rest.empty()) {
        std::string_view step = nextStep(rest);
        GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (!c->destroyed() && c->name_ == step) {
                next = c.get();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    return at;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* engine = Engine::Current();
    if (engine == nullptr || nameOrPath.empty())
        return nullptr;
    const bool anchored = nameOrPath.front() == '/';
    // "/a/b" looks for a root "a" with a child "b", while "a/b" may start at any depth. A bare
    // name leaves rest empty, so the first active match is the result.
    std::string_view rest = anchored ? nameOrPath.substr(1) : nameOrPath;
    std::string_view first = nextStep(rest);
    // The active scene is searched first, so its objects win over kept ones of the same name.
    for (Scene* scene : {&engine->activeScene(), &engine->dontDestroyScene()}) {
        for (const auto& root : scene->roots()) {
            GameObject* hit =
                anchored ? (root->name_ == first && root->activeInHierarchy_ && !root->destroyed()
                                ? findActivePath(*root, rest)
                                : nullptr)
                         : findAnywhere(*root, first, rest);
            if (hit != nullptr)
                return hit;
        }
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Set before ComponentAdded, which may run Awake and OnEnable at once; by then the component
    // also has to be in components_ so that GetComponent finds it.
    component->gameObject_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    if (Engine* engine = Engine::Current())
        engine->lifecycle().ComponentAdded(added);
}

void GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    // scene() reads this field on the root alone, so a former root must not keep it as a child.
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::detachFromOwner() {
    if (parent_ != nullptr) {
        auto& list = parent_->children_;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
        if (it == list.end())
            return nullptr;
        // The pointer is moved out before the erase, which would otherwise free the object.
        // activeInHierarchy_ keeps its old value so that the next refresh can tell whether
        // anything changed.
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_ != nullptr)
        return scene_->TakeRoot(*this);
    return nullptr;
}

// Climbs from other to its root; SetParent relies on it to keep a subtree from becoming its own
// owner.
bool GameObject::isSelfOrAncestorOf(const GameObject& other) const {
    for (const GameObject* o = &other; o != nullptr; o = o->parent_) {
        if (o == this)
            return true;
    }
    return false;
}

}  // namespace engine
