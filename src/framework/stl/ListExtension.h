#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <ranges>
#include <type_traits>
#include <vector>

namespace Velkor::Framework::STL {

// Small operations on std::vector. A missing list is a null pointer; a
// missing array is an empty range (a default std::span), which every
// operation treats as it treats an empty one. The random draws take a
// generator for repeatable runs, or make a fresh one seeded from
// std::random_device.
class ListExtension {
public:
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }

    template <typename T>
    static bool IsNotNullAndEmpty(const std::vector<T>* list) {
        return list != nullptr && !list->empty();
    }

    // A shallow copy; empty for a missing list.
    template <typename T>
    static std::vector<T> Clone(const std::vector<T>* list) {
        return list == nullptr ? std::vector<T>() : *list;
    }

    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ConvertToList(const R& arr) {
        std::vector<std::ranges::range_value_t<R>> list;
        for (const auto& element : arr)
            list.push_back(element);
        return list;
    }

    // randomCount draws without replacement. The drawn elements are moved out
    // of the source list; when randomCount covers the whole list the result
    // is a copy and the source stays as it is.
    template <typename T, std::uniform_random_bit_generator G>
    static std::vector<T> GetRandomList(std::vector<T>* list, int32_t randomCount, G& random) {
        if (list == nullptr || randomCount <= 0 || list->empty())
            return {};
        if (static_cast<std::size_t>(randomCount) >= list->size())
            return Clone(list);
        std::vector<T> drawn;
        drawn.reserve(static_cast<std::size_t>(randomCount));
        for (int32_t i = 0; i < randomCount; ++i) {
            const auto pick = list->begin() + drawIndex(list->size(), random);
            drawn.push_back(std::move(*pick));
            list->erase(pick);
        }
        return drawn;
    }
    template <typename T>
    static std::vector<T> GetRandomList(std::vector<T>* list, int32_t randomCount) {
        std::mt19937 random(std::random_device{}());
        return GetRandomList(list, randomCount, random);
    }

    // randomCount draws with replacement; the source is not changed. When
    // randomCount covers the whole list the result is the list itself, so
    // both sides share it.
    template <typename T, std::uniform_random_bit_generator G>
    static std::shared_ptr<std::vector<T>> GetNewRandomList(
        const std::shared_ptr<std::vector<T>>& list, int32_t randomCount, G& random) {
        if (list == nullptr || randomCount <= 0 || list->empty()) {
            return std::make_shared<std::vector<T>>();
        }
        if (static_cast<std::size_t>(randomCount) >= list->size())
            return list;
        auto drawn = std::make_shared<std::vector<T>>();
        drawn->reserve(static_cast<std::size_t>(randomCount));
        for (int32_t i = 0; i < randomCount; ++i) {
            drawn->push_back((*list)[drawIndex(list->size(), random)]);
        }
        return drawn;
    }
    template <typename T>
    static std::shared_ptr<std::vector<T>> GetNewRandomList(
        const std::shared_ptr<std::vector<T>>& list, int32_t randomCount) {
        std::mt19937 random(std::random_device{}());
        return GetNewRandomList(list, randomCount, random);
    }

    // False for a missing or empty list and for a null item.
    template <typename T>
    static bool Has(const std::vector<T>* list, const std::type_identity_t<T>& item) {
        if (IsNullOrEmpty(list))
            return false;
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr)
                return false;
        }
        return std::ranges::find(*list, item) != list->end();
    }

private:
    template <typename G>
    static std::ptrdiff_t drawIndex(std::size_t count, G& random) {
        std::uniform_int_distribution<std::ptrdiff_t> pick(0,
                                                           static_cast<std::ptrdiff_t>(count) - 1);
        return pick(random);
    }
};

}  // namespace Velkor::Framework::STL
