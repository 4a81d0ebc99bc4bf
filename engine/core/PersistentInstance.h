#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A component of which one instance lives for the whole run and survives
// scene loads (a manager, a receiver of plug-in messages). Each such class
// keeps its live instance in a static Ref and calls these from Awake and
// OnDestroy.

// The first instance becomes the live one and its object is kept across
// scene loads; a later one destroys its own object and gets false, and its
// Awake should stop there.
template <typename T>
bool ClaimPersistentInstance(Ref<T>& live, T& self) {
    if (const T* current = live.get(); current != nullptr && current != &self) {
        Object::Destroy(self.gameObject());
        return false;
    }
    live = Ref<T>(self);
    Object::DontDestroyOnLoad(self.gameObject());
    return true;
}

// Forgets the live instance when it is `self`; a destroyed duplicate leaves it.
template <typename T>
void ReleasePersistentInstance(Ref<T>& live, const T& self) {
    if (live.get() == &self)
        live.reset();
}

}  // namespace engine
