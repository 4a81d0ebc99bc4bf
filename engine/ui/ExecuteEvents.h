#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

// Delivery of UI events to the components that implement a handler
// interface. Only enabled behaviours on objects active in the hierarchy take
// events; an exception out of a handler is logged and delivery goes on.
struct ExecuteEvents {
    template <class Handler>
    static bool CanHandle(const GameObject& object) {
        if (object.destroyed() || !object.activeInHierarchy())
            return false;
        for (const auto& component : object.components()) {
            if (takes<Handler>(*component))
                return true;
        }
        return false;
    }

    // Calls `call(handler)` on every taking component of `object`; true when
    // there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call&& call) {
        if (object == nullptr || !CanHandle<Handler>(*object))
            return false;
        // By index: a handler may add components.
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Component& component = *object->components()[i];
            if (!takes<Handler>(component))
                continue;
            Handler* handler = dynamic_cast<Handler*>(&component);
            Lifecycle::Call(component, "UI event", [&] { call(*handler); });
        }
        return true;
    }

    // The object itself or its nearest ancestor that can take the event.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = o->parent()) {
            if (CanHandle<Handler>(*o))
                return o;
        }
        return nullptr;
    }

    // Delivers to GetEventHandler's object; returns it (nullptr when none).
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
        GameObject* receiver = GetEventHandler<Handler>(object);
        if (receiver != nullptr)
            Execute<Handler>(receiver, call);
        return receiver;
    }

private:
    template <class Handler>
    static bool takes(const Component& component) {
        if (component.destroyed() || dynamic_cast<const Handler*>(&component) == nullptr)
            return false;
        const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
        return behaviour == nullptr || behaviour->isActiveAndEnabled();
    }
};

}  // namespace engine
