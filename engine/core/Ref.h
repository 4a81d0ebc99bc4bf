#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// Thrown when an empty Ref is dereferenced; the engine logs it like any other
// exception out of a callback and the frame goes on.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to a game object or component. It reads as empty from the
// moment its target is destroyed (see Object::Destroy), so "if it still exists"
// is `if (ref)`. Copying costs one reference count.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                        // NOLINT: reads like a null reference
    Ref(T& target) : handle_(target.handle()) {}  // NOLINT: made implicitly from an object
    Ref(T* target) : handle_(target ? target->handle() : nullptr) {}  // NOLINT

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : handle_(other.handle_) {}  // NOLINT: Ref<Base> from Ref<Derived>

    T* get() const {
        static_assert(std::derived_from<T, Object>, "Ref points at engine objects only");
        if (!handle_ || handle_->destroyed || handle_->object == nullptr)
            return nullptr;
        return static_cast<T*>(handle_->object);
    }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (target == nullptr)
            throw MissingReferenceError(
                "the object of this reference has been destroyed or was never set");
        return *target;
    }

    void reset() { handle_.reset(); }

    // Two empty references are equal, as two destroyed objects compare equal to null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(get()) == static_cast<const Object*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
