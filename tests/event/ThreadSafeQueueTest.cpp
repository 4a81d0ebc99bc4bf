/*
 * Checks a bounded ring queue: order, refusal when full or busy, who owns a refused item, and what
 * clearing releases. Items go in by move from the caller's variable, and a refused one must stay
 * there intact. Most cases run on one thread with a capacity of 1 or 3, so that the ring fills or
 * wraps quickly. One case needs two threads and uses an item type whose move assignment can be
 * held open.
 */
#include "framework/event/ThreadSafeQueue_SPSC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using Velkor::Framework::Event::ThreadSafeQueue_SPSC;

namespace {

// Takes items until the first refusal, so the ring is empty afterwards.
std::vector<int> drain(ThreadSafeQueue_SPSC<int>& ring) {
    std::vector<int> out;
    int item = 0;
    while (ring.TryDequeue(item))
        out.push_back(item);
    return out;
}

// Takes the value by copy to give TryEnqueue a variable it can move from, which a literal is not.
bool offer(ThreadSafeQueue_SPSC<int>& ring, int value) {
    return ring.TryEnqueue(value);
}

TEST(ThreadSafeQueue, FifoUpToCapacityThenRefuses) {
    ThreadSafeQueue_SPSC<int> ring(3);
    EXPECT_TRUE(offer(ring, 1));
    EXPECT_TRUE(offer(ring, 2));
    EXPECT_TRUE(offer(ring, 3));
    EXPECT_FALSE(offer(ring, 4));
    int fourth = 4;
    EXPECT_EQ(ring.Enqueue(fourth), ThreadSafeQueue_SPSC<int>::EnqueueResult::Full);
    EXPECT_EQ(ring.Count(), 3);

    EXPECT_THAT(drain(ring), testing::ElementsAre(1, 2, 3));
    // A value other than 0, to show that a failed TryDequeue resets the output.
    int item = 99;
    EXPECT_FALSE(ring.TryDequeue(item));
    EXPECT_EQ(item, 0);  // emptied
}

TEST(ThreadSafeQueue, WrapsAroundKeepingOrder) {
    ThreadSafeQueue_SPSC<int> ring(3);
    std::vector<int> out;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(offer(ring, i));
        // Draining after each second item keeps at most two in the ring, while ten pass through
        // three slots, so the indices wrap several times.
        if (i % 2 == 0) {
            for (int v : drain(ring))
                out.push_back(v);
        }
    }
    EXPECT_THAT(out, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
}

TEST(ThreadSafeQueue, RefusedItemStaysWithTheCaller) {
    ThreadSafeQueue_SPSC<std::unique_ptr<int>> ring(1);
    auto first = std::make_unique<int>(1);
    auto second = std::make_unique<int>(2);
    ASSERT_TRUE(ring.TryEnqueue(first));
    EXPECT_EQ(first, nullptr);
    ASSERT_FALSE(ring.TryEnqueue(second));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, 2);
}

TEST(ThreadSafeQueue, ClearDropsWrappedItemsAndRestarts) {
    auto watched = std::make_shared<int>(0);
    ThreadSafeQueue_SPSC<std::shared_ptr<int>> ring(3);
    std::shared_ptr<int> item;
    for (int i = 0; i < 2; ++i) {  // move head and tail to slot 2
        item = std::make_shared<int>(i);
        ASSERT_TRUE(ring.TryEnqueue(item));
        ASSERT_TRUE(ring.TryDequeue(item));
    }
    for (int i = 0; i < 3; ++i) {  // occupies slots 2, 0, 1
        item = watched;
        ASSERT_TRUE(ring.TryEnqueue(item));
    }
    // One for watched and one for each of the three slots; item gave up its own when it was moved
    // in.
    EXPECT_EQ(watched.use_count(), 4);

    ring.Clear();

    EXPECT_EQ(ring.Count(), 0);
    // Back to one: Clear has to release what the slots hold, not just reset the indices.
    EXPECT_EQ(watched.use_count(), 1);
    item = std::make_shared<int>(7);
    ASSERT_TRUE(ring.TryEnqueue(item));
    ASSERT_TRUE(ring.TryDequeue(item));
    EXPECT_EQ(*item, 7);
}

// An item whose move blocks until released, so a test can hold a producer
// inside its guarded store.
struct Gate {
    std::atomic<bool>* entered = nullptr;
    std::atomic<bool>* release = nullptr;
    int value = 0;

    Gate() = default;
    Gate(std::atomic<bool>* e, std::atomic<bool>* r, int v) : entered(e), release(r), value(v) {}
    // Declaring the move assignment below deletes the implicit copy constructor, so it is asked
    // for here.
    Gate(const Gate&) = default;
    Gate& operator=(Gate&& other) noexcept {
        if (other.entered != nullptr) {
            other.entered->store(true);
            while (!other.release->load())
                std::this_thread::yield();
        }
        // The pointers are not passed on, so the stored item can be moved out again without
        // blocking.
        entered = nullptr;
        release = nullptr;
        value = other.value;
        return *this;
    }
};

TEST(ThreadSafeQueue, EnqueueWhileTheGuardIsHeldIsRefusedNotSilentlyDropped) {
    ThreadSafeQueue_SPSC<Gate> ring(8);
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    Gate slow(&entered, &release, 1);
    bool slowAccepted = false;
    std::thread producer([&] { slowAccepted = ring.TryEnqueue(slow); });
    while (!entered.load())
        std::this_thread::yield();

    Gate second(nullptr, nullptr, 2);
    using Result = ThreadSafeQueue_SPSC<Gate>::EnqueueResult;
    // Kept for later instead of asserted here, because the producer must first be released and
    // joined. The ring has eight slots, so lack of room cannot be the reason for a refusal.
    const Result secondResult = ring.Enqueue(second);
    release.store(true);
    producer.join();

    // Refused as busy, not as full: the bus names the reason in its log line.
    EXPECT_EQ(secondResult, Result::Busy);
    EXPECT_EQ(second.value, 2) << "left with the caller";
    EXPECT_TRUE(slowAccepted);
    EXPECT_EQ(ring.Count(), 1);
    Gate out;
    ASSERT_TRUE(ring.TryDequeue(out));
    EXPECT_EQ(out.value, 1);
}

TEST(ThreadSafeQueue, RejectsANonPositiveCapacity) {
    EXPECT_THROW(ThreadSafeQueue_SPSC<int>(0), std::invalid_argument);
}

}  // namespace
