#pragma once

#include <ranges>
#include <vector>

namespace Velkor::Framework::STL {

// Small operations on plain arrays: std::array, C arrays, std::vector or a
// std::span. A missing array is a default std::span; every result for it is
// the result for an empty array.
class ArrayExtension {
public:
    template <std::ranges::sized_range R>
    static bool IsNullOrEmpty(const R& arr) {
        return std::ranges::empty(arr);
    }

    template <std::ranges::sized_range R>
    static bool IsNotNullAndEmpty(const R& arr) {
        return !std::ranges::empty(arr);
    }

    // A new array of the same length with the elements copied (shallow).
    template <std::ranges::sized_range R>
    static std::vector<std::ranges::range_value_t<R>> CloneArray(const R& arr) {
        std::vector<std::ranges::range_value_t<R>> copy;
        copy.reserve(std::ranges::size(arr));
        for (const auto& element : arr)
            copy.push_back(element);
        return copy;
    }
};

}  // namespace Velkor::Framework::STL
