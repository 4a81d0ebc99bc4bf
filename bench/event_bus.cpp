// The UI event bus: a synchronous raise to 1 and 10 listeners, and a frame's
// worth of cross-thread events (256, a full ring) raised and drained. Time per
// iteration and heap allocations per iteration (the goal is zero).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "framework/event/UIEventManager.h"

using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

namespace {

constexpr std::int32_t kEvent = UIEventDefine::NormalEvent::SDK_AD_RESULT;

struct Sink {
    long long calls = 0;
    void OnEvent(UIEventParam param) {
        benchmark::DoNotOptimize(param.As<int>());
        ++calls;
    }
};

void Subscribe(UIEventManager& bus, std::vector<Sink>& sinks) {
    for (Sink& sink : sinks) {
        bus.AddEventListener(kEvent, UIEventListener::Bind(&sink, &Sink::OnEvent, "OnEvent"));
    }
}

void ReportAllocations(benchmark::State& state, long long before) {
    const long long allocs = bench_support::Allocations() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_RaiseUIEvent(benchmark::State& state) {
    UIEventManager& bus = UIEventManager::Instance();
    std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
    Subscribe(bus, sinks);
    int record = 1;
    bus.RaiseUIEvent(kEvent, &record);

    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        bus.RaiseUIEvent(kEvent, &record);
    }
    ReportAllocations(state, before);
    state.counters["listeners"] = static_cast<double>(state.range(0));
    bus.Dispose();
}
BENCHMARK(BM_RaiseUIEvent)->Arg(1)->Arg(10);

// One full ring per iteration; the first round fills the record pool.
void BM_RaiseAsyncEventsThenDrain(benchmark::State& state) {
    UIEventManager& bus = UIEventManager::Instance();
    std::vector<Sink> sinks(1);
    Subscribe(bus, sinks);
    int record = 1;
    auto round = [&] {
        for (int i = 0; i < UIEventManager::kAsyncQueueCapacity; ++i)
            bus.RaiseAsyncEvent(kEvent, &record);
        bus.OnUpdate(0.016f);
    };
    round();

    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        round();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * UIEventManager::kAsyncQueueCapacity);
    bus.Dispose();
}
BENCHMARK(BM_RaiseAsyncEventsThenDrain);

}  // namespace

BENCHMARK_MAIN();
