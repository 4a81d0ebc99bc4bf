#pragma once

#include <concepts>
#include <memory>

#include "framework/IClear.h"
#include "framework/event/ConcurrentQueue.h"

namespace Velkor::Framework::Event {

// A free list of reusable T objects shared by all threads, lock-free.
// AutoCreate hands an object to the caller, who gives it back with Recycle.
template <typename T>
requires std::derived_from<T, Interface::IClear> && std::default_initializable<T>
class ThreadSafePoolClass {
public:
    ThreadSafePoolClass() = delete;

    // A pooled object when one is free, otherwise a new one.
    static std::unique_ptr<T> AutoCreate() {
        T* object = nullptr;
        if (FreeList().TryDequeue(object))
            return std::unique_ptr<T>(object);
        return std::make_unique<T>();
    }

    // Clears the object and keeps it for the next AutoCreate; an empty
    // argument does nothing.
    static void Recycle(std::unique_ptr<T> object) {
        if (!object)
            return;
        object->Clear();
        FreeList().Enqueue(object.release());
    }

    // Destroys every free object.
    static void ClearPool() {
        T* object = nullptr;
        while (FreeList().TryDequeue(object))
            delete object;
    }

    static int FreeCount() { return FreeList().Count(); }

private:
    static ConcurrentQueue<T*>& FreeList() {
        // Never destroyed: a thread may still recycle while the process exits.
        static auto* const freeList = new ConcurrentQueue<T*>();
        return *freeList;
    }
};

}  // namespace Velkor::Framework::Event
