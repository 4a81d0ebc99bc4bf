#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Velkor::Framework::Event {

// The payload of one raise: a borrowed pointer to the raiser's record plus its
// type, so a listener can take it back safely. Copying it costs two words and
// never allocates. The record belongs to the raiser and is valid only while
// the listener runs: copy out what you need.
class UIEventParam {
public:
    constexpr UIEventParam() = default;
    constexpr UIEventParam(std::nullptr_t) {}
    template <typename T>
    requires(!std::is_const_v<T> && !std::is_void_v<T>) UIEventParam(T* record)
        : _record(record), _type(record != nullptr ? &typeid(T) : nullptr) {}

    // The record when it is exactly a T (not a base or a derived type of the
    // raised one); nullptr when the payload is empty or of another type.
    template <typename T>
    T* As() const {
        if (_type == nullptr || *_type != typeid(T))
            return nullptr;
        return static_cast<T*>(_record);
    }

    bool HasValue() const { return _record != nullptr; }
    explicit operator bool() const { return HasValue(); }

    friend bool operator==(const UIEventParam&, const UIEventParam&) = default;

private:
    void* _record = nullptr;
    const std::type_info* _type = nullptr;
};

}  // namespace Velkor::Framework::Event
