#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

// A node of the scene tree. Its parent (or its scene, for a root) owns it; it
// owns its children and components. Create objects with GameObject::Create,
// AddChild or Instantiate; all of them return references or pointers that stay
// valid until the object is destroyed (see Object::Destroy).
class GameObject final : public Object {
public:
    // A detached object, outside every scene, that gets no callbacks until a
    // scene takes it (the template builder makes these).
    explicit GameObject(std::string name);
    ~GameObject() override;

    // A new root of the active scene. Needs a running engine.
    static GameObject& Create(std::string name);
    GameObject& AddChild(std::string name);

    const std::string& name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, its ancestors too, and placed in a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation calls Awake (first time) and OnEnable down the tree;
    // deactivation calls OnDisable and stops the tree's routines.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // nullptr makes the object a root of the scene it is in (the active scene
    // for objects created there). A parent inside the object's own subtree is
    // refused with an error.
    void SetParent(GameObject* parent);
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range. Destroyed children count until the frame ends.
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Clamped to the sibling range; roots are ordered within their scene.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The scene of this object's root; nullptr while it is being built.
    Scene* scene() const;
    // Names from the root down, joined by "/".
    std::string path() const;

    // The descendant at a relative path ("panel/ad/btn_ok"), inactive ones
    // included; "" is this object. nullptr when a step is missing.
    GameObject* FindChild(std::string_view path) const;
    // An active object by name, or by path when the text holds a "/" (a
    // leading "/" anchors it at a root), over the active scene and the
    // objects kept across loads.
    static GameObject* Find(std::string_view nameOrPath);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }

    // Lookups skip destroyed components.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed())
                continue;
            if (T* match = dynamic_cast<T*>(c.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    // This object and its descendants, depth first; objects inactive in the
    // hierarchy are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : children_) {
            if (child->destroyed())
                continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Lifecycle;
    friend class Scene;
    friend class TemplateBuilder;
    friend class Engine;
    friend class Object;

    void attach(std::unique_ptr<Component> component);
    void adoptChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> detachFromOwner();
    std::vector<std::unique_ptr<GameObject>>* siblings() const;
    bool isSelfOrAncestorOf(const GameObject& other) const;

    template <class T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroyed())
                continue;
            if (T* match = dynamic_cast<T*>(c.get()))
                out.push_back(match);
        }
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        collect<T>(out);
        for (const auto& child : children_) {
            if (!child->destroyed())
                child->collectInChildren<T>(out, includeInactive);
        }
    }

    std::string name_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
