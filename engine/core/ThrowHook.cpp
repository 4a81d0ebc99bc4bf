// Watches every exception object of the process: the executable's own
// __cxa_allocate_exception and __cxa_throw are found before the C++
// runtime's, note what ThrowRecorder needs, and hand over to the runtime's.
// This file must not see <cxxabi.h>, whose declaration of __cxa_throw differs
// from the one the compiler uses for throw expressions.
#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>

#include "engine/core/ThrowRecorder.h"

namespace {

using AllocateFunction = void* (*)(std::size_t) noexcept;
using ThrowFunction = void (*)(void*, void*, void (*)(void*));

template <class F>
F Runtime(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// A new object may sit where a freed exception was: what was recorded there
// is not its story (std::make_exception_ptr makes one without a throw).
extern "C" void* __cxa_allocate_exception(std::size_t size) noexcept {
    static const auto next = Runtime<AllocateFunction>("__cxa_allocate_exception");
    if (next == nullptr)
        std::abort();
    void* object = next(size);
    engine::ThrowRecorder::Forget(object);
    return object;
}

extern "C" void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
    static const auto next = Runtime<ThrowFunction>("__cxa_throw");
    engine::ThrowRecorder::Record(object, type);
    if (next != nullptr)
        next(object, type, destroy);
    std::abort();
}
