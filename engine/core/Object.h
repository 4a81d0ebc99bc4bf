#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Template;

// What a Ref points through. It outlives the object: `destroyed` is set the
// moment Destroy is called, `object` is cleared when the memory goes.
struct ObjectHandle {
    class Object* object = nullptr;
    bool destroyed = false;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    int GetInstanceID() const { return instanceId_; }

    // True from the Destroy call on. The object stays in memory, reachable by
    // raw pointers already held, until the end of the frame.
    bool destroyed() const { return handle_->destroyed; }

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

    // Deferred: the object reads as destroyed at once (Refs empty, lookups skip
    // it, no more Update, routines stopped); OnDisable/OnDestroy run and the
    // memory is freed at the end of the frame. A game object takes its children
    // and components with it.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }

    // Moves a root object (or the root object a component is on) into the scene
    // that survives scene loads. Non-root objects are left alone with a warning.
    static void DontDestroyOnLoad(Object& object);

    // A new live copy of a template: a root of the active scene, or the last
    // child of `parent`. nullptr when the template is missing or does not
    // build (the reason is logged); Awake runs once it is placed.
    static GameObject* Instantiate(std::string_view templatePath);
    static GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);

protected:
    void markDestroyed() { handle_->destroyed = true; }

private:
    friend class Lifecycle;
    std::shared_ptr<ObjectHandle> handle_;
    int instanceId_;
};

// Unqualified forms for code outside components.
inline void Destroy(Object* object) {
    Object::Destroy(object);
}
inline void Destroy(Object& object) {
    Object::Destroy(object);
}
inline void DontDestroyOnLoad(Object& object) {
    Object::DontDestroyOnLoad(object);
}
inline GameObject* Instantiate(std::string_view templatePath) {
    return Object::Instantiate(templatePath);
}

}  // namespace engine
