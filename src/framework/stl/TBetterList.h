#pragma once

#include <algorithm>
#include <any>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/stl/ArgumentErrors.h"
#include "framework/stl/FunctorComparer.h"
#include "framework/stl/IMatch.h"
#include "framework/stl/IPool.h"
#include "framework/stl/ISortable.h"

namespace Velkor::Framework::STL {

template <typename T>
concept OrderedByLess = requires(const T& x, const T& y) {
    { x < y } -> std::convertible_to<bool>;
};

// A collection whose elements can be stored in a list of T.
template <typename R, typename T>
concept CollectionOf = std::ranges::input_range<std::remove_reference_t<R>> &&
    std::convertible_to<std::ranges::range_reference_t<std::remove_reference_t<R>>, T>;

// A growable array list with a configurable growth step, stack operations,
// predicate search and sorting. The buffer's length is the capacity and
// changes only by the growth rules, EnsureCapacity, Trim and Dispose; Clear
// keeps it (and the elements in it) for reuse.
//
// Bad arguments throw the exceptions of ArgumentErrors.h before anything
// changes. Elements are compared with == (IndexOf, Contains, Remove) and
// ordered with operator< when no comparer is given.
template <typename T>
class TBetterList : public Interface::IPool<T>,
                    public Utility::IMatch<T>,
                    public Utility::ISortable<T> {
public:
    using Predicate = typename Utility::IMatch<T>::Predicate;
    using Comparison = typename FunctorComparer<T>::Comparison;
    class Enumerator;

    static constexpr int32_t defaultCapacity = 4;
    // The largest array length the platform allows; step growth stops there.
    static constexpr int32_t MaxLen = 2146435071;

    // Growth step when the list is full; 0 (or less) doubles the capacity.
    int32_t addPlace = 0;

    // Shared by every list of this element type; Sort(comparison) stores its
    // comparison here.
    static inline FunctorComparer<T> comparer;

    TBetterList() = default;

    explicit TBetterList(int32_t capacity) {
        if (capacity < 0) {
            throw ArgumentOutOfRangeException("capacity", "ArgumentOutOfRange_NeedNonNegNum");
        }
        m_buffer.resize(static_cast<std::size_t>(capacity));
    }

    // Capacity is exactly the collection's length.
    template <CollectionOf<T> R>
    explicit TBetterList(R&& collection) requires(
        !std::same_as<std::remove_cvref_t<R>, TBetterList>)
        : m_buffer(gather(collection)) {
        m_nSize = length();
    }

    TBetterList(std::initializer_list<T> items) : m_buffer(items), m_nSize(length()) {}

    TBetterList(const TBetterList&) = default;
    TBetterList& operator=(const TBetterList&) = default;
    TBetterList(TBetterList&& other) noexcept
        : addPlace(other.addPlace),
          m_buffer(std::exchange(other.m_buffer, {})),
          m_nSize(std::exchange(other.m_nSize, 0)) {}
    TBetterList& operator=(TBetterList&& other) noexcept {
        if (this != &other) {
            addPlace = other.addPlace;
            m_buffer = std::exchange(other.m_buffer, {});
            m_nSize = std::exchange(other.m_nSize, 0);
        }
        return *this;
    }
    ~TBetterList() override = default;

    // The whole backing array, slots past size() included; empty without buffer.
    std::span<T> Buffer() { return m_buffer; }
    std::span<const T> Buffer() const { return m_buffer; }

    void EnsureCapacity(int32_t min) {
        if (m_buffer.empty()) {
            setCapacity(std::max(defaultCapacity, min));
        } else if (length() < min) {
            setCapacity(std::max(min, steppedCapacity()));
        }
    }

    int32_t size() const { return m_nSize; }
    int32_t Count() const { return m_nSize; }
    bool IsReadOnly() const { return false; }

    T& operator[](int32_t index) {
        checkIndex(index, "index");
        return m_buffer[at(index)];
    }
    const T& operator[](int32_t index) const {
        checkIndex(index, "index");
        return m_buffer[at(index)];
    }

    void Add(const T& item) {
        if (m_nSize == length()) {
            T copy = item;  // item may live in the buffer that growth replaces
            grow();
            m_buffer[at(m_nSize)] = std::move(copy);
        } else {
            m_buffer[at(m_nSize)] = item;
        }
        ++m_nSize;
    }

    void Push(const T& t) override { Add(t); }

    // 0 <= index <= size(), else "ArgumentOutOfRange_Index".
    void Insert(int32_t index, const T& item) {
        if (index < 0 || index > m_nSize) {
            throw ArgumentOutOfRangeException("index", "ArgumentOutOfRange_Index");
        }
        T copy = item;
        if (m_nSize == length())
            grow();
        std::move_backward(slot(index), slot(m_nSize), slot(m_nSize + 1));
        m_buffer[at(index)] = std::move(copy);
        ++m_nSize;
    }

    int32_t IndexOf(const T& item) const {
        const auto found = std::find(slot(0), slot(m_nSize), item);
        return found == slot(m_nSize) ? -1 : static_cast<int32_t>(found - slot(0));
    }

    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int32_t index) {
        checkIndex(index, "index");
        std::move(slot(index + 1), slot(m_nSize), slot(index));
        --m_nSize;
        m_buffer[at(m_nSize)] = T{};
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // Copies the elements into array from arrayIndex on.
    void CopyTo(std::span<T> array, int32_t arrayIndex = 0) const {
        if (arrayIndex < 0) {
            throw ArgumentOutOfRangeException("arrayIndex", "ArgumentOutOfRange_NeedNonNegNum");
        }
        if (static_cast<int64_t>(array.size()) - arrayIndex < m_nSize) {
            throw ArgumentException("Arg_ArrayPlusOffTooSmall");
        }
        std::copy(slot(0), slot(m_nSize), array.begin() + arrayIndex);
    }

    // Constant time; the buffer and the old elements in it stay.
    void Clear() { m_nSize = 0; }

    // The last element, removed; the zero value when empty.
    T Pop() override {
        if (m_nSize == 0)
            return T{};
        --m_nSize;
        T last = std::move(m_buffer[at(m_nSize)]);
        m_buffer[at(m_nSize)] = T{};
        return last;
    }

    T Peek() const override {
        if (m_nSize == 0)
            throw ArgumentOutOfRangeException("index", "ArgumentOutOfRange_Index");
        return m_buffer[at(m_nSize - 1)];
    }

    T Find(const Predicate& match) const override {
        if (!match)
            throw ArgumentNullException("Match");
        for (int32_t i = 0; i < m_nSize; ++i) {
            if (match(m_buffer[at(i)]))
                return m_buffer[at(i)];
        }
        return T{};
    }

    T FindLast(const Predicate& match) const override {
        if (!match)
            throw ArgumentNullException("Match");
        for (int32_t i = m_nSize - 1; i >= 0; --i) {
            if (match(m_buffer[at(i)]))
                return m_buffer[at(i)];
        }
        return T{};
    }

    int32_t FindIndex(int32_t startIndex, int32_t count, const Predicate& match) const override {
        return findIndex(startIndex, count, match);
    }
    int32_t FindIndex(int32_t startIndex, const Predicate& match) const override {
        return findIndex(startIndex, int64_t{m_nSize} - startIndex, match);
    }
    int32_t FindIndex(const Predicate& match) const override {
        return findIndex(0, m_nSize, match);
    }

    int32_t FindLastIndex(int32_t startIndex, int32_t count,
                          const Predicate& match) const override {
        return findLastIndex(startIndex, count, match);
    }
    int32_t FindLastIndex(int32_t startIndex, const Predicate& match) const override {
        return findLastIndex(startIndex, int64_t{startIndex} + 1, match);
    }
    int32_t FindLastIndex(const Predicate& match) const override {
        return findLastIndex(int64_t{m_nSize} - 1, m_nSize, match);
    }

    bool Exists(const Predicate& match) const override { return FindIndex(match) != -1; }

    // Keeps the order of the others; returns how many were removed.
    int32_t RemoveAll(const Predicate& match) override {
        if (!match)
            throw ArgumentNullException("match");
        int32_t write = 0;
        while (write < m_nSize && !match(m_buffer[at(write)]))
            ++write;
        if (write >= m_nSize)
            return 0;
        for (int32_t read = write + 1; read < m_nSize; ++read) {
            if (!match(m_buffer[at(read)]))
                m_buffer[at(write++)] = std::move(m_buffer[at(read)]);
        }
        std::fill(slot(write), slot(m_nSize), T{});
        const int32_t removed = m_nSize - write;
        m_nSize = write;
        return removed;
    }

    // Unstable, in place.
    void Sort(int32_t index, int32_t count, const Utility::IComparer<T>* by) override {
        if (index < 0)
            throw ArgumentOutOfRangeException("index", "ArgumentOutOfRange_Index");
        if (count < 0)
            throw ArgumentOutOfRangeException("count", "ArgumentOutOfRange_NeedNonNegNum");
        if (m_nSize - index < count)
            throw ArgumentException("Argument_InvalidOffLen");
        if (by != nullptr) {
            std::sort(slot(index), slot(index + count),
                      [by](const T& x, const T& y) { return by->Compare(x, y) < 0; });
        } else if constexpr (OrderedByLess<T>) {
            std::sort(slot(index), slot(index + count));
        } else if (count > 1) {
            throw InvalidOperationException("InvalidOperation_IComparerFailed");
        }
    }
    void Sort(const Utility::IComparer<T>* by) override { Sort(0, m_nSize, by); }
    void Sort() override { Sort(0, m_nSize, nullptr); }

    void Sort(const Comparison& comparison) {
        if (!comparison)
            throw ArgumentOutOfRangeException("match", "Arg_ArgumentOutOfRangeException");
        if (m_nSize == 0)
            return;
        comparer.SetComparison(comparison);
        // Sort through a copy: a comparison that sorts another list of this
        // element type replaces the shared comparer while this sort runs.
        FunctorComparer<T> own;
        own.SetComparison(comparison);
        Sort(0, m_nSize, &own);
    }

    // Drops the elements and the buffer of a non-empty list.
    void Dispose() {
        if (m_nSize == 0)
            return;
        m_buffer = std::vector<T>();
        m_nSize = 0;
    }

    std::vector<T> ToArray() const { return std::vector<T>(slot(0), slot(m_nSize)); }

    // Shrinks the buffer to exactly size() slots.
    void Trim() {
        if (m_nSize > 0 && m_nSize < length())
            setCapacity(m_nSize);
    }

    void Reverse(int32_t index, int32_t count) {
        checkRange(index, count);
        if (m_nSize - index < count)
            throw ArgumentOutOfRangeException("", "Argument_InvalidOffLen");
        std::reverse(slot(index), slot(index + count));
    }
    void Reverse() { Reverse(0, m_nSize); }

    // A missing (null) collection is an argument error naming "collection".
    template <CollectionOf<T> R>
    void AddRange(R* collection) {
        InsertRange(m_nSize, collection);
    }
    template <CollectionOf<T> R>
    void AddRange(R&& collection) {
        InsertRange(m_nSize, &collection);
    }

    // Any range may be given, this list included; its elements are read once,
    // before the list changes.
    template <CollectionOf<T> R>
    void InsertRange(int32_t index, R* collection) {
        if (collection == nullptr)
            throw ArgumentNullException("collection");
        if (index < 0 || index > m_nSize) {
            throw ArgumentOutOfRangeException("index", "ArgumentOutOfRange_Index");
        }
        std::vector<T> items = gather(*collection);
        if (items.empty())
            return;
        const int64_t total = int64_t{m_nSize} + static_cast<int64_t>(items.size());
        if (total > MaxLen)
            throw std::length_error("TBetterList above MaxLen");
        const auto n = static_cast<int32_t>(items.size());
        EnsureCapacity(static_cast<int32_t>(total));
        std::move_backward(slot(index), slot(m_nSize), slot(m_nSize + n));
        std::move(items.begin(), items.end(), slot(index));
        m_nSize += n;
    }
    template <CollectionOf<T> R>
    void InsertRange(int32_t index, R&& collection) {
        InsertRange(index, &collection);
    }

    void RemoveRange(int32_t index, int32_t count) {
        checkRange(index, count);
        if (m_nSize - index < count)
            throw ArgumentException("Argument_InvalidOffLen");
        if (count == 0)
            return;
        std::move(slot(index + count), slot(m_nSize), slot(index));
        std::fill(slot(m_nSize - count), slot(m_nSize), T{});
        m_nSize -= count;
    }

    // A new list of capacity count.
    TBetterList GetRange(int32_t index, int32_t count) const {
        checkRange(index, count);
        if (m_nSize - index < count)
            throw ArgumentException("Argument_InvalidOffLen");
        TBetterList range(count);
        std::copy(slot(index), slot(index + count), range.slot(0));
        range.m_nSize = count;
        return range;
    }

    TBetterList FindAll(const Predicate& match) const {
        if (!match)
            throw ArgumentNullException("match");
        TBetterList found;
        for (int32_t i = 0; i < m_nSize; ++i) {
            if (match(m_buffer[at(i)]))
                found.Add(m_buffer[at(i)]);
        }
        return found;
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }

    // Range-for over the elements. Like the Enumerator it does not notice
    // changes; an add that grows the buffer invalidates the pointers.
    T* begin() { return slot(0); }
    T* end() { return slot(m_nSize); }
    const T* begin() const { return slot(0); }
    const T* end() const { return slot(m_nSize); }

private:
    int32_t length() const { return static_cast<int32_t>(m_buffer.size()); }
    static std::size_t at(int32_t index) { return static_cast<std::size_t>(index); }
    T* slot(int32_t index) { return m_buffer.data() + index; }
    const T* slot(int32_t index) const { return m_buffer.data() + index; }

    void checkIndex(int32_t index, const char* name) const {
        if (index < 0 || index >= m_nSize) {
            throw ArgumentOutOfRangeException(name, "ArgumentOutOfRange_Index");
        }
    }

    // The checks of FindIndex run in int64 so that startIndex + count and
    // size - startIndex cannot overflow.
    int32_t findIndex(int64_t startIndex, int64_t count, const Predicate& match) const {
        if (startIndex < 0 || startIndex > m_nSize) {
            throw ArgumentOutOfRangeException("startIndex", "ArgumentOutOfRange_Index");
        }
        if (count < 0 || startIndex > m_nSize - count) {
            throw ArgumentOutOfRangeException("count", "ArgumentOutOfRange_Count");
        }
        if (!match)
            throw ArgumentNullException("match");
        for (int64_t i = startIndex; i < startIndex + count; ++i) {
            if (match(m_buffer[static_cast<std::size_t>(i)]))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    int32_t findLastIndex(int64_t startIndex, int64_t count, const Predicate& match) const {
        if (!match)
            throw ArgumentNullException("match");
        const bool startValid =
            m_nSize == 0 ? startIndex == -1 : startIndex >= 0 && startIndex < m_nSize;
        if (!startValid)
            throw ArgumentOutOfRangeException("startIndex", "ArgumentOutOfRange_Index");
        if (count < 0 || startIndex - count + 1 < 0) {
            throw ArgumentOutOfRangeException("count", "ArgumentOutOfRange_Count");
        }
        for (int64_t i = startIndex; i > startIndex - count; --i) {
            if (match(m_buffer[static_cast<std::size_t>(i)]))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void checkRange(int32_t index, int32_t count) const {
        if (index < 0 || count < 0) {
            throw ArgumentOutOfRangeException(index < 0 ? "index" : "count",
                                              "ArgumentOutOfRange_NeedNonNegNum");
        }
    }

    // The next capacity by the growth step, at least defaultCapacity and at
    // most MaxLen.
    int32_t steppedCapacity() const {
        if (m_buffer.empty())
            return defaultCapacity;
        const int64_t step = addPlace > 0 ? addPlace : length();
        const int64_t next = std::max<int64_t>(defaultCapacity, int64_t{length()} + step);
        return static_cast<int32_t>(std::min<int64_t>(next, MaxLen));
    }

    void grow() {
        const int32_t next = steppedCapacity();
        if (next <= length())
            throw std::length_error("TBetterList above MaxLen");
        setCapacity(next);
    }

    void setCapacity(int32_t capacity) {
        std::vector<T> resized(static_cast<std::size_t>(capacity));
        std::move(slot(0), slot(m_nSize), resized.begin());
        m_buffer = std::move(resized);
    }

    template <typename R>
    static std::vector<T> gather(R& collection) {
        std::vector<T> items;
        if constexpr (std::ranges::sized_range<R>) {
            items.reserve(static_cast<std::size_t>(std::ranges::size(collection)));
        }
        for (auto&& element : collection)
            items.emplace_back(element);
        return items;
    }

    std::vector<T> m_buffer;
    int32_t m_nSize = 0;
};

// Walks a TBetterList the way the framework's callers expect: MoveNext, then
// Current. It reads the list live and does not detect changes.
template <typename T>
class TBetterList<T>::Enumerator {
public:
    explicit Enumerator(const TBetterList& list) : m_list(&list) {}

    bool MoveNext() {
        if (m_nIndex < m_list->m_nSize) {
            m_current = m_list->m_buffer[at(m_nIndex)];
            ++m_nIndex;
            return true;
        }
        m_current = T{};
        m_nIndex = m_list->m_nSize + 1;
        return false;
    }

    const T& Current() const { return m_current; }

    // The current element as an untyped value; only valid between a
    // successful MoveNext and the end.
    std::any UntypedCurrent() const {
        if (m_nIndex == 0 || m_nIndex == m_list->m_nSize + 1) {
            throw InvalidOperationException("InvalidOperation_EnumOpCantHappen");
        }
        return m_current;
    }

    void Reset() {
        m_nIndex = 0;
        m_current = T{};
    }

    void Dispose() {}

private:
    const TBetterList* m_list;
    int32_t m_nIndex = 0;
    T m_current{};
};

}  // namespace Velkor::Framework::STL
