// One thread (or, to show the ring survives misuse, two) raises events
// through RaiseAsyncEvent while the main thread drains them with OnUpdate.
// Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/EngineLog.h"
#include "framework/event/UIEventManager.h"

using engine::EngineLog;
using engine::LogType;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

namespace {

constexpr std::int32_t kEvent = UIEventDefine::NormalEvent::SDK_AD_RESULT;

// Counts the bus's lost-event lines (written on the producer threads) and
// keeps every line off the console.
class LostLineCounter {
public:
    LostLineCounter() : _previousLevel(EngineLog::ConsoleLevel()) {
        EngineLog::SetConsoleLevel(LogType::Exception);
        _id = EngineLog::AddHandler([this](std::string_view m, std::string_view, LogType) {
            // A full ring and a second producer in the way each say so.
            if (m.starts_with("Not Free Slot For Event ") ||
                m.find(" lost: a second producer was handing an event over") !=
                    std::string_view::npos)
                _count.fetch_add(1);
        });
    }
    ~LostLineCounter() {
        EngineLog::RemoveHandler(_id);
        EngineLog::SetConsoleLevel(_previousLevel);
    }
    LostLineCounter(const LostLineCounter&) = delete;
    LostLineCounter& operator=(const LostLineCounter&) = delete;
    long long count() const { return _count.load(); }

private:
    LogType _previousLevel;
    std::atomic<long long> _count{0};
    int _id = 0;
};

// Main-thread listener: records the sequence numbers as they arrive.
struct Receiver {
    std::vector<int> delivered;
    void OnEvent(UIEventParam param) { delivered.push_back(*param.As<int>()); }
};

// A producer raising payload[begin, end) in order, keeping the accepted ones.
struct Producer {
    std::vector<int> accepted;
    long long refused = 0;

    void Run(UIEventManager& bus, std::vector<int>& payload, int begin, int end) {
        accepted.reserve(static_cast<std::size_t>(end - begin));
        for (int i = begin; i < end; ++i) {
            if (bus.TryRaiseAsyncEvent(kEvent, &payload[static_cast<std::size_t>(i)])) {
                accepted.push_back(i);
            } else {
                ++refused;
                std::this_thread::yield();  // give the drain a moment
            }
        }
    }
};

class AsyncEventsStress : public testing::Test {
protected:
    // The bus is made here, on the main thread, before any producer starts.
    AsyncEventsStress() : bus(UIEventManager::Instance()) {
        bus.AddEventListener(kEvent,
                             UIEventListener::Bind(&receiver, &Receiver::OnEvent, "OnEvent"));
    }
    ~AsyncEventsStress() override { bus.Dispose(); }

    // Drains until every producer has finished and the ring is empty.
    void DrainUntil(const std::atomic<int>& running) {
        while (running.load() > 0)
            bus.OnUpdate(0.016f);
        bus.OnUpdate(0.016f);
    }

    static std::vector<int> Sequence(int n) {
        std::vector<int> values(static_cast<std::size_t>(n));
        std::iota(values.begin(), values.end(), 0);
        return values;
    }

    LostLineCounter lost;
    UIEventManager& bus;
    Receiver receiver;
};

TEST_F(AsyncEventsStress, EveryAcceptedEventArrivesExactlyOnceInOrder) {
    constexpr int kEvents = 1'000'000;
    std::vector<int> payload = Sequence(kEvents);
    Producer producer;
    std::atomic<int> running{1};

    std::thread thread([&] {
        producer.Run(bus, payload, 0, kEvents);
        running.fetch_sub(1);
    });
    DrainUntil(running);
    thread.join();

    ASSERT_EQ(receiver.delivered.size(), producer.accepted.size());
    EXPECT_TRUE(receiver.delivered == producer.accepted) << "delivered out of order";
    EXPECT_EQ(producer.accepted.size() + static_cast<std::size_t>(producer.refused),
              static_cast<std::size_t>(kEvents));
    EXPECT_EQ(lost.count(), producer.refused);
    EXPECT_GT(producer.accepted.size(), 0u);
}

// Two producers at once break the single-producer contract; the guard must
// then refuse events (and say so), never take them and drop them, and never
// let the ring overfill.
TEST_F(AsyncEventsStress, SecondProducerIsRefusedNeverSilentlyDropped) {
    constexpr int kPerProducer = 200'000;
    std::vector<int> payload = Sequence(2 * kPerProducer);
    Producer first;
    Producer second;
    std::atomic<int> running{2};

    std::thread a([&] {
        first.Run(bus, payload, 0, kPerProducer);
        running.fetch_sub(1);
    });
    std::thread b([&] {
        second.Run(bus, payload, kPerProducer, 2 * kPerProducer);
        running.fetch_sub(1);
    });
    DrainUntil(running);
    a.join();
    b.join();

    std::vector<int> fromFirst;
    std::vector<int> fromSecond;
    for (int value : receiver.delivered)
        (value < kPerProducer ? fromFirst : fromSecond).push_back(value);
    EXPECT_TRUE(fromFirst == first.accepted)
        << "first producer's events lost, doubled or reordered";
    EXPECT_TRUE(fromSecond == second.accepted)
        << "second producer's events lost, doubled or reordered";
    EXPECT_EQ(lost.count(), first.refused + second.refused);
}

}  // namespace
