#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {

// A callable that runs `method` on `target` while the target still exists and
// does nothing afterwards: what a control event or a late callback should hold
// instead of a raw `this`.
template <class T, class C>
std::function<void()> WeakCall(Ref<T> target, void (C::*method)()) {
    return [target, method] {
        if (T* alive = target.get())
            (alive->*method)();
    };
}

}  // namespace engine
