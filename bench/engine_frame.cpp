// An idle engine frame: 20 behaviours with updates, routines waiting in every
// way and pending delayed calls. Time per frame and heap allocations per frame
// (the goal is zero).
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/headless/HeadlessRuntime.h"

namespace {

// Steps a small scene in which nothing finishes, to show what the engine spends just on keeping
// behaviours, routines and delayed calls alive. The scene is built and stepped a few times first,
// then each measured iteration is one step, and the allocation count is read before and after the
// loop.
class Idle : public engine::MonoBehaviour {
public:
    int updates = 0;
    bool never = false;
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            co_await engine::WaitForEndOfFrame{};
        }
    }
    engine::Routine Waiting() {
        // Nothing sets the flag, so the condition stays false and the routine stays suspended
        // here.
        co_await engine::WaitUntil{[this] { return never; }};
    }
    engine::Routine Sleeping() { co_await engine::WaitForSeconds{1000}; }

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

void BM_IdleEngineFrame(benchmark::State& state) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::GameObject& root = engine::GameObject::Create("root");
    engine::GameObject& hidden = root.AddChild("hidden");
    hidden.AddChild("asleep").AddComponent<Idle>();
    // Switched off before the first step, so this extra behaviour sits under an inactive parent,
    // apart from the 20 below.
    hidden.SetActive(false);
    for (int i = 0; i < 20; ++i) {
        auto& idle = root.AddChild("idle").AddComponent<Idle>();
        idle.StartCoroutine(idle.EveryFrame());
        idle.StartCoroutine(idle.Waiting());
        idle.StartCoroutine(idle.Sleeping());
        idle.Invoke([] {}, 1000);
    }
    // Lets first-time work happen before the count is read, so it isn't charged to the measured
    // frames.
    runtime.StepFrames(3);

    long long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step();
    }
    // An average: 5 allocations over 1000 steps show as 0.005, so even a rare one keeps this above
    // zero.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleEngineFrame);

}  // namespace

BENCHMARK_MAIN();
