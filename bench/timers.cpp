// TimerMgr.Loop with running timers that do not fire: time per step and heap
// allocations per step (the goal is zero).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "shell/TimerMgr.h"

using CustomTimer::Timer;
using CustomTimer::TimerMgr;

static void BM_TimerMgrLoopNoneFiring(benchmark::State& state) {
    std::vector<std::shared_ptr<Timer>> timers;
    for (int i = 0; i < state.range(0); ++i) {
        // An interval no step reaches, so nothing fires.
        timers.push_back(TimerMgr::instance().CreateTimerAndStart(1e9f, -1, [] {}));
    }
    TimerMgr& mgr = TimerMgr::instance();
    long long before = bench_support::Allocations();
    for (auto _ : state) {
        mgr.Loop(0.016f);
    }
    long long allocs = bench_support::Allocations() - before;
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["timers"] = static_cast<double>(state.range(0));
    for (auto& t : timers)
        t->Stop();
}
BENCHMARK(BM_TimerMgrLoopNoneFiring)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
