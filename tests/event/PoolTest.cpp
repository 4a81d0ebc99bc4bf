/*
 * Exercises a concurrent queue and two object pools. The queue is checked in one thread for order
 * and counts, then under several threads for lost, doubled or reordered values. The pool tests
 * follow one record by its address: it is taken, changed, recycled and taken again, and must come
 * back as the same object with its value reset. Recycling hands ownership to the pool, so the raw
 * address is noted first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "framework/IClear.h"
#include "framework/event/ConcurrentQueue.h"
#include "framework/event/TEventArgs.h"
#include "framework/event/ThreadSafePoolClass.h"

using Velkor::Framework::Event::ConcurrentQueue;
using Velkor::Framework::Event::TEventArgs;
using Velkor::Framework::Event::ThreadSafePoolClass;

namespace {

// Each test gets its own record type, so the static pools start empty.
template <int Tag>
struct Record : Velkor::Framework::Interface::IClear {
    int value = 0;
    // Survives Clear, so a test can tell how often a record was cleared.
    int clears = 0;
    void Clear() override {
        value = 0;
        ++clears;
    }
};

TEST(ConcurrentQueue, FifoAcrossManyNodeReuses) {
    ConcurrentQueue<int> queue;
    int out = -1;
    EXPECT_FALSE(queue.TryDequeue(out));
    // Enough rounds to pass through several node segments and the free stack.
    for (int round = 0; round < 50; ++round) {
        // Values run on across rounds, from 0 to 4999, so an item left from an earlier round could
        // not pass for a current one.
        for (int i = 0; i < 100; ++i)
            queue.Enqueue(round * 100 + i);
        EXPECT_EQ(queue.Count(), 100);
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(queue.TryDequeue(out));
            ASSERT_EQ(out, round * 100 + i);
        }
        // Each round must end empty, which makes the next one reuse storage instead of only
        // growing it.
        ASSERT_FALSE(queue.TryDequeue(out));
    }
    EXPECT_EQ(queue.Count(), 0);
}

TEST(ConcurrentQueue, ManyProducersAndConsumersLoseAndDuplicateNothing) {
    constexpr int kThreads = 3;
    constexpr int kPerThread = 20000;
    ConcurrentQueue<int> queue;
    std::atomic<int> taken{0};
    // One result list for each thread, all created before the threads start. A thread appends only
    // to its own list, so no lock is needed.
    std::vector<std::vector<int>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Each producer has its own range: thread 1 puts in 20000 to 39999. That keeps all
                // values distinct and lets the checks find the producer from the value.
                queue.Enqueue(t * kPerThread + i);
                int v = 0;
                // A failed attempt is not repeated; whatever stays behind is collected after the
                // threads have joined.
                if (queue.TryDequeue(v)) {
                    got[t].push_back(v);
                    taken.fetch_add(1);
                }
            }
        });
    }
    for (auto& th : threads)
        th.join();
    std::vector<int> all;
    for (auto& g : got)
        all.insert(all.end(), g.begin(), g.end());
    int v = 0;
    while (queue.TryDequeue(v))
        all.push_back(v);

    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
    // A set drops repeats, so equal sizes mean no value came out twice. Together with the total of
    // 60000 this also rules out a loss.
    std::set<int> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    // One thread's own values leave in the order it put them in.
    for (const auto& g : got) {
        // Starts below the smallest value, so that a producer's first item, which may be 0, passes
        // the strict comparison.
        std::vector<int> last(kThreads, -1);
        for (int value : g) {
            // Whole division undoes the numbering: 45000 / 20000 gives producer 2. Only items of
            // the same producer are compared, as there is no fixed order between producers.
            const int producer = value / kPerThread;
            ASSERT_GT(value, last[producer]);
            last[producer] = value;
        }
    }
}

TEST(ThreadSafePoolClass, RecycledObjectIsClearedAndReused) {
    using Pool = ThreadSafePoolClass<Record<1>>;
    auto first = Pool::AutoCreate();
    first->value = 5;
    Record<1>* address = first.get();

    Pool::Recycle(std::move(first));
    // Null is ignored, so the count below stays at 1.
    Pool::Recycle(nullptr);
    EXPECT_EQ(Pool::FreeCount(), 1);

    auto again = Pool::AutoCreate();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->value, 0);
    // One trip through the pool clears the record exactly once.
    EXPECT_EQ(again->clears, 1);
    EXPECT_NE(Pool::AutoCreate().get(), address);  // pool empty: a new one
}

TEST(ThreadSafePoolClass, ClearPoolEmptiesTheFreeList) {
    using Pool = ThreadSafePoolClass<Record<2>>;
    auto a = Pool::AutoCreate();
    auto b = Pool::AutoCreate();
    // Both are held at the same time first, so two separate records go back and the count reaches
    // 2.
    Pool::Recycle(std::move(a));
    Pool::Recycle(std::move(b));
    EXPECT_EQ(Pool::FreeCount(), 2);
    Pool::ClearPool();
    EXPECT_EQ(Pool::FreeCount(), 0);
}

TEST(TEventArgs, RecycledRecordIsClearedAndReused) {
    using Pool = TEventArgs<Record<3>>;
    auto record = Pool::AutoCreate();
    record->value = 9;
    Record<3>* address = record.get();

    Pool::Recycle(std::move(record));
    Pool::Recycle(nullptr);
    EXPECT_EQ(Pool::FreeCount(), 1u);

    auto again = Pool::AutoCreate();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(Pool::FreeCount(), 0u);
    // Put back so that ClearPool has a record to drop; the count was already 0 before this.
    Pool::Recycle(std::move(again));
    Pool::ClearPool();
    EXPECT_EQ(Pool::FreeCount(), 0u);
}

}  // namespace
