/*
 * Checks that an engine that has settled runs its frames without touching the heap. The global new
 * and delete operators are replaced for the whole test program, and allocations are counted only
 * while a flag is set. The test fills a scene with idle components, waiting coroutines and far-off
 * delayed calls, runs a few frames uncounted, then counts over fifty more.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/engine/EngineTestSupport.h"

// Counts heap allocations of this test program while counting is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of zero, but operator new must return a usable pointer, so
    // one byte is requested.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Memory here comes from malloc, so every form of delete has to be replaced too and hand it to
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine_test {
namespace {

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
        // Nothing sets the flag, so this wait stays pending through all frames.
        co_await engine::WaitUntil{[this] { return never; }};
    }
    // Far longer than the 53 frames of 0.1 seconds, so it cannot finish while counting.
    engine::Routine Sleeping() { co_await engine::WaitForSeconds{1000}; }

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

class IdleFrameAllocationTest : public EngineTest {};

TEST_F(IdleFrameAllocationTest, SteadyFramesDoNotAllocate) {
    engine::GameObject& root = engine::GameObject::Create("root");
    engine::GameObject& hidden = root.AddChild("hidden");
    hidden.AddChild("asleep").AddComponent<Idle>();
    hidden.SetActive(false);
    for (int i = 0; i < 20; ++i) {
        auto& idle = root.AddChild("idle").AddComponent<Idle>();
        idle.StartCoroutine(idle.EveryFrame());
        idle.StartCoroutine(idle.Waiting());
        idle.StartCoroutine(idle.Sleeping());
        idle.Invoke([] {}, 1000);
    }
    // Start calls and the first coroutine steps may allocate, so they happen before counting.
    runtime.StepFrames(3);

    allocations = 0;
    counting = true;
    runtime.StepFrames(50);
    // Switched off before the check, since the test framework may allocate itself.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);

    // A count of zero proves nothing if the counter is dead. The operators are called directly
    // because a compiler may drop the allocation of a new expression.
    counting = true;
    ::operator delete(::operator new(16));
    counting = false;
    EXPECT_EQ(allocations.load(), 1) << "the counter itself works";
}

}  // namespace
}  // namespace engine_test
