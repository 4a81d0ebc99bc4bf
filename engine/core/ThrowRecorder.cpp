#include "engine/core/ThrowRecorder.h"

#include <array>
#include <mutex>
#include <typeinfo>

#include "engine/core/StackTrace.h"

namespace engine {
namespace {

struct Slot {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::size_t count = 0;
    std::array<void*, StackTrace::kMaxFrames> addresses{};
};

struct Slots {
    std::mutex mutex;
    std::array<Slot, ThrowRecorder::kSlots> slots{};
    std::size_t next = 0;
};

Slots& slots() {
    static Slots s;
    return s;
}

}  // namespace

void ThrowRecorder::Record(const void* object, const void* type) noexcept {
    Slot fresh;
    // Leaves out this function and the hook: the first frame is the thrower.
    fresh.count = StackTrace::CaptureAddresses(fresh.addresses.data(), fresh.addresses.size(), 2);
    fresh.object = object;
    fresh.type = static_cast<const std::type_info*>(type);
    Slots& s = slots();
    std::lock_guard lock(s.mutex);
    // The same object thrown again (a copy thrown by value is a new object).
    for (Slot& slot : s.slots) {
        if (slot.object == object) {
            slot = fresh;
            return;
        }
    }
    s.slots[s.next] = fresh;
    s.next = (s.next + 1) % s.slots.size();
}

void ThrowRecorder::Forget(const void* object) noexcept {
    Slots& s = slots();
    std::lock_guard lock(s.mutex);
    for (Slot& slot : s.slots) {
        if (slot.object == object)
            slot.object = nullptr;
    }
}

std::vector<void*> ThrowRecorder::Find(const std::exception_ptr& error) {
    if (!error)
        return {};
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The thrown object is the complete object of the caught one.
        object = dynamic_cast<const void*>(&e);
        type = &typeid(e);
    } catch (...) {
        return {};
    }
    Slots& s = slots();
    std::lock_guard lock(s.mutex);
    for (const Slot& slot : s.slots) {
        if (slot.object == object && slot.type != nullptr && *slot.type == *type)
            return std::vector<void*>(
                slot.addresses.begin(),
                slot.addresses.begin() + static_cast<std::ptrdiff_t>(slot.count));
    }
    return {};
}

}  // namespace engine
