#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/stl/ArgumentErrors.h"

namespace Velkor::Framework::STL {

// A slot list with holes. An item keeps its slot index for as long as it is
// stored: a removal empties the slot without moving anything and the next add
// takes the lowest empty slot. So a walk by index (the event bus raising to
// its listeners) is not thrown off by adds and removes made during the walk,
// as long as it re-reads EndIndex() and the slot at every step: an add may
// replace the buffer, which invalidates references and spans taken before it.
//
// Invariants: FreeCount() + size() == buffer length; every slot at or above
// EndIndex() is empty; there is no hole below EndIndex() exactly when
// FreeCount() + EndIndex() == buffer length. An item equal to the empty marker
// is never stored. Subclasses choose the marker and the error texts.
template <typename T>
class TPooledListBase {
public:
    static constexpr int32_t defaultCapacity = 4;

    virtual ~TPooledListBase() = default;

    // The empty marker is ignored. Dropped silently when no slot can be found.
    // Items are taken by value: one read from this list's own slots must
    // survive the growth that replaces the buffer.
    void Add(T item) {
        if (IsEmptyItem(item))
            return;
        const int32_t index = findSlot();
        if (index >= 0)
            store(index, std::move(item));
    }

    // The slot used, or -1 for the empty marker or when no slot is found.
    int32_t AddItem(T item) {
        if (IsEmptyItem(item))
            return -1;
        const int32_t index = findSlot();
        if (index < 0) {
            LogSlotNotFound(SlotSearch::AddItem);
            return -1;
        }
        store(index, std::move(item));
        return index;
    }

    // The slot the next add would use; grows the buffer first when it is full
    // or missing, changes nothing else. Pair it with Set to place an item.
    int32_t GetFreeSlotIndex() {
        const int32_t index = findSlot();
        if (index < 0)
            LogSlotNotFound(SlotSearch::GetFreeSlotIndex);
        return index;
    }

    // Stores at a slot below or at EndIndex(); anything else is ignored.
    void Set(int32_t index, T item) {
        if (IsEmptyItem(item))
            return;
        if (m_buffer.empty())
            AllocateMore();
        if (index < 0 || index > m_nEndIndex || index >= length())
            return;
        if (IsEmptyItem(m_buffer[slot(index)]))
            --m_nFreeCount;
        if (index == m_nEndIndex)
            ++m_nEndIndex;
        m_buffer[slot(index)] = std::move(item);
    }

    bool Contains(const T& item) const { return indexOf(item) >= 0; }

    // Empties the first slot holding the item; false when none does.
    bool Remove(const T& item) {
        if (IsEmptyItem(item))
            return false;
        const int32_t index = indexOf(item);
        if (index < 0)
            return false;
        emptySlot(index);
        return true;
    }

    // Out-of-range indices and empty slots are ignored.
    void RemoveAt(int32_t index) {
        if (index < 0 || index >= m_nEndIndex || index >= length())
            return;
        if (IsEmptyItem(m_buffer[slot(index)]))
            return;
        emptySlot(index);
    }

    // Number of occupied slots.
    int32_t size() const { return length() - m_nFreeCount; }
    int32_t FreeCount() const { return m_nFreeCount; }
    int32_t EndIndex() const { return m_nEndIndex; }

    // All slots, empty ones included; empty without buffer.
    std::span<const T> buffer() const { return m_buffer; }

    // The item in a slot; the empty marker for an empty slot or an index
    // outside the buffer.
    const T& Slot(int32_t index) const {
        if (index < 0 || index >= length())
            return m_emptyMarker;
        return m_buffer[slot(index)];
    }
    bool IsOccupied(int32_t index) const { return !IsEmptyItem(Slot(index)); }

    // Empties every slot and keeps the buffer.
    void Clear() {
        std::fill(m_buffer.begin(), m_buffer.end(), m_emptyMarker);
        m_nFreeCount = length();
        m_nEndIndex = 0;
    }

    // Drops the buffer; the next add makes a new one of defaultCapacity slots.
    void Release() {
        m_buffer = std::vector<T>();
        m_nFreeCount = 0;
        m_nEndIndex = 0;
    }

protected:
    explicit TPooledListBase(T emptyMarker)
        : TPooledListBase(defaultCapacity, std::move(emptyMarker)) {}

    TPooledListBase(int32_t capacity, T emptyMarker) : m_emptyMarker(std::move(emptyMarker)) {
        if (capacity < 0)
            throw ArgumentOutOfRangeException("capacity", "capacity");
        m_buffer.assign(static_cast<std::size_t>(capacity), m_emptyMarker);
        m_nFreeCount = capacity;
    }

    TPooledListBase(const TPooledListBase&) = default;
    TPooledListBase& operator=(const TPooledListBase&) = default;
    TPooledListBase(TPooledListBase&& other) noexcept(std::is_nothrow_copy_constructible_v<T>)
        : m_buffer(std::move(other.m_buffer)),
          m_nFreeCount(std::exchange(other.m_nFreeCount, 0)),
          m_nEndIndex(std::exchange(other.m_nEndIndex, 0)),
          m_emptyMarker(other.m_emptyMarker) {
        other.m_buffer.clear();
    }
    TPooledListBase& operator=(TPooledListBase&& other) noexcept(
        std::is_nothrow_copy_assignable_v<T>) {
        if (this != &other) {
            m_buffer = std::move(other.m_buffer);
            other.m_buffer.clear();
            m_nFreeCount = std::exchange(other.m_nFreeCount, 0);
            m_nEndIndex = std::exchange(other.m_nEndIndex, 0);
            m_emptyMarker = other.m_emptyMarker;
        }
        return *this;
    }

    // Without buffer: defaultCapacity slots. Otherwise doubles (at least
    // defaultCapacity), keeping every item at its index.
    void AllocateMore() {
        if (m_buffer.empty()) {
            m_buffer.assign(defaultCapacity, m_emptyMarker);
            m_nFreeCount = defaultCapacity;
            return;
        }
        const int64_t wanted = std::max<int64_t>(defaultCapacity, 2 * int64_t{length()});
        const int32_t newLength = static_cast<int32_t>(std::min<int64_t>(wanted, kMaxLength));
        if (newLength <= length())
            throw std::length_error("TPooledList cannot grow further");
        std::vector<T> grown(static_cast<std::size_t>(newLength), m_emptyMarker);
        if (size() > 0)
            std::move(m_buffer.begin(), m_buffer.end(), grown.begin());
        m_nFreeCount += newLength - length();
        m_buffer = std::move(grown);
    }

    enum class SlotSearch { AddItem, GetFreeSlotIndex };

    virtual bool IsEmptyItem(const T& item) const = 0;
    // Writes the subclass's error line for a slot search that failed.
    virtual void LogSlotNotFound(SlotSearch operation) const = 0;

    int32_t length() const { return static_cast<int32_t>(m_buffer.size()); }
    const T& emptyMarker() const { return m_emptyMarker; }

    // Protected so that a subclass can inspect or repair the slots.
    std::vector<T> m_buffer;
    int32_t m_nFreeCount = 0;
    int32_t m_nEndIndex = 0;

private:
    // The largest array length the platform allows.
    static constexpr int64_t kMaxLength = 2146435071;

    static std::size_t slot(int32_t index) { return static_cast<std::size_t>(index); }

    // Where the next add goes: the end while there are no holes, else the
    // lowest hole; grows when full. -1 when the counters promise a hole that
    // the slots do not have.
    int32_t findSlot() {
        if (!m_buffer.empty() && m_nFreeCount > 0) {
            if (m_nFreeCount + m_nEndIndex == length())
                return m_nEndIndex;
            const int32_t end = std::min(m_nEndIndex, length());
            for (int32_t i = 0; i < end; ++i) {
                if (IsEmptyItem(m_buffer[slot(i)]))
                    return i;
            }
            return -1;
        }
        AllocateMore();
        return m_nEndIndex < length() ? m_nEndIndex : -1;
    }

    void store(int32_t index, T item) {
        m_buffer[slot(index)] = std::move(item);
        if (index == m_nEndIndex)
            ++m_nEndIndex;
        --m_nFreeCount;
    }

    int32_t indexOf(const T& item) const {
        const int32_t end = std::min(m_nEndIndex, length());
        for (int32_t i = 0; i < end; ++i) {
            const T& stored = m_buffer[slot(i)];
            if (!IsEmptyItem(stored) && stored == item)
                return i;
        }
        return -1;
    }

    // Lowers EndIndex by one step only when the top slot empties; holes
    // below it stay and are found by the next add's scan.
    void emptySlot(int32_t index) {
        m_buffer[slot(index)] = m_emptyMarker;
        ++m_nFreeCount;
        if (index == m_nEndIndex - 1)
            m_nEndIndex = index;
    }

    T m_emptyMarker;
};

}  // namespace Velkor::Framework::STL
