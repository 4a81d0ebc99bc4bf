#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class MonoBehaviour;

// What a component is to the UI's drawing pass, which looks at every
// component of every object each frame and must not pay a dynamic_cast for
// each: its layout rectangle, its clipping mask, something it draws.
enum class UiRole : std::uint8_t { None, Rect, Mask, Graphic };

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
    UiRole uiRole() const { return uiRole_; }

protected:
    // Set once, by the constructor of a class that has the role.
    void setUiRole(UiRole role) { uiRole_ = role; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    UiRole uiRole_ = UiRole::None;
};

}  // namespace engine
