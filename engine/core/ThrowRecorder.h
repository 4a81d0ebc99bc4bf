#pragma once

#include <exception>
#include <vector>

namespace engine {

// Remembers where recent exceptions were thrown. C++ keeps no stack with an
// exception and unwinding removes it before any handler runs, so the throw
// itself is watched (ThrowHook.cpp): the stack's return addresses are kept
// with the thrown object, for the last kSlots throws of the process, and
// dropped when a new exception object takes the same address.
class ThrowRecorder {
public:
    static constexpr std::size_t kSlots = 128;

    // On the throwing thread, as `object` of type `type` (a std::type_info)
    // is thrown. Allocates nothing and never throws.
    static void Record(const void* object, const void* type) noexcept;

    // A new exception object is made at `object`: anything recorded there
    // belonged to a freed one. Allocates nothing and never throws.
    static void Forget(const void* object) noexcept;

    // The addresses recorded for the exception `error` holds, innermost first;
    // empty when none are (see StackTrace::OfException).
    static std::vector<void*> Find(const std::exception_ptr& error);
};

}  // namespace engine
