#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class MonoBehaviour;

// Something attached to a game object. The object owns it; it lives until it
// or its object is destroyed.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    const std::string& name() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Sets fields from a template entry, by name, while the template is being
    // built (before Awake). Reference and method fields are filled in once the
    // whole template is built.
    virtual void Deserialize(FieldReader& fields);

    virtual MonoBehaviour* asMonoBehaviour() { return nullptr; }
    virtual const MonoBehaviour* asMonoBehaviour() const { return nullptr; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
