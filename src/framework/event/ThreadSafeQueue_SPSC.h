#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Velkor::Framework::Event {

// A fixed ring for one producer thread and one consumer thread, without
// locks. It never grows: an item offered to a full ring is refused.
//
// The producer stores the slot before it increments `_size`; the consumer
// reads `_size` before it reads the slot, and empties the slot before it
// decrements `_size`. `ClearFlag` is held by an enqueue in progress and by
// Clear, so a second producer that slips in at the same time (or a producer
// racing a clear) is refused instead of corrupting the ring.
//
// T is a movable value whose default value means "no item" (a pointer,
// std::unique_ptr, ...). TryDequeue and Clear run on the consumer's thread.
template <typename T>
class ThreadSafeQueue_SPSC {
public:
    explicit ThreadSafeQueue_SPSC(std::int32_t capacity)
        : _array(std::make_unique<T[]>(checkedCapacity(capacity))), _capacity(capacity) {}

    ThreadSafeQueue_SPSC(const ThreadSafeQueue_SPSC&) = delete;
    ThreadSafeQueue_SPSC& operator=(const ThreadSafeQueue_SPSC&) = delete;

    // Why an offered item was or was not taken.
    enum class EnqueueResult {
        Stored,
        Full,  // every slot holds an item
        Busy,  // another enqueue or a clear holds the guard
    };

    // Moves `item` into the ring and returns true, or returns false and
    // leaves `item` untouched with the caller: when the ring is full, and
    // when another enqueue or a clear holds the guard.
    bool TryEnqueue(T& item) { return Enqueue(item) == EnqueueResult::Stored; }

    // TryEnqueue that tells a full ring from a busy one.
    EnqueueResult Enqueue(T& item) {
        if (_size.load(std::memory_order_acquire) >= _capacity)
            return EnqueueResult::Full;
        std::int32_t expected = 0;
        if (!ClearFlag.compare_exchange_strong(expected, 1, std::memory_order_acquire))
            return EnqueueResult::Busy;
        // Checked again under the guard: a second producer may have filled
        // the ring since the first look.
        EnqueueResult result = EnqueueResult::Full;
        if (_size.load(std::memory_order_acquire) < _capacity) {
            _array[_tail] = std::move(item);
            _tail = (_tail + 1) % _capacity;
            _size.fetch_add(1, std::memory_order_seq_cst);
            result = EnqueueResult::Stored;
        }
        ClearFlag.exchange(0, std::memory_order_release);
        return result;
    }

    // Takes the oldest item; false (and `item` empty) when the ring is empty.
    bool TryDequeue(T& item) {
        if (_size.load(std::memory_order_acquire) == 0) {
            item = T{};
            return false;
        }
        item = std::exchange(_array[_head], T{});
        _head = (_head + 1) % _capacity;
        _size.fetch_sub(1, std::memory_order_release);
        return true;
    }

    std::int32_t Count() const { return _size.load(std::memory_order_acquire); }
    std::int32_t Capacity() const { return _capacity; }

    // Drops every pending item. Waits while an enqueue is in progress.
    void Clear() {
        std::int32_t expected = 0;
        while (!ClearFlag.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
            expected = 0;
        }
        const std::int32_t size = _size.load(std::memory_order_acquire);
        for (std::int32_t i = 0; i < size; ++i) {
            _array[(_head + i) % _capacity] = T{};
        }
        _head = 0;
        _tail = 0;
        _size.store(0, std::memory_order_release);
        ClearFlag.exchange(0, std::memory_order_release);
    }

private:
    static std::int32_t checkedCapacity(std::int32_t capacity) {
        if (capacity <= 0)
            throw std::invalid_argument("ThreadSafeQueue_SPSC capacity must be positive");
        return capacity;
    }

    std::unique_ptr<T[]> _array;
    std::int32_t _head = 0;  // consumer's side
    std::int32_t _tail = 0;  // producer's side, under ClearFlag
    std::atomic<std::int32_t> _size{0};
    std::atomic<std::int32_t> ClearFlag{0};
    const std::int32_t _capacity;
};

}  // namespace Velkor::Framework::Event
