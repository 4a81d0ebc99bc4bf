#pragma once

#include <concepts>
#include <type_traits>

namespace Velkor::Framework::STL {

// What an empty slot of a TPooledList<T> holds, and how to recognise it.
// The default reads a type's own notion of emptiness: an `empty()` member,
// else conversion to bool (raw and smart pointers, std::function), else
// equality with a value-initialised T. Specialise it for a type whose empty
// state is something else:
//
//   template <> struct PooledEmpty<Listener> {
//       static bool isEmpty(const Listener& l) { return !l.callback; }
//       static Listener empty() { return {}; }
//   };
//
// The test must be stable: an item must not turn empty while it is stored
// (a weak handle that expires would look like a free slot that the counters
// still count as taken).
template <typename T>
struct PooledEmpty {
    static bool isEmpty(const T& item) {
        if constexpr (requires {
                          { item.empty() } -> std::convertible_to<bool>;
                      }) {
            return item.empty();
        } else if constexpr (std::is_constructible_v<bool, const T&>) {
            return !static_cast<bool>(item);
        } else {
            static_assert(std::equality_comparable<T>,
                          "specialise PooledEmpty<T> to say what an empty slot is");
            return item == T{};
        }
    }

    static T empty() { return T{}; }
};

}  // namespace Velkor::Framework::STL
