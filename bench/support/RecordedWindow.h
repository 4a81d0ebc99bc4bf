#pragma once
// What the window does each frame, offscreen: step the game, record the
// frame's draw list and compare it with the frame shown, drawing only what
// changed.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RetainedFrame.h"
#include "engine/ui/UiRenderer.h"

namespace bench_support {

class RecordedWindow {
public:
    explicit RecordedWindow(engine::HeadlessRuntime& runtime)
        : _runtime(runtime), _retained(_target.renderer()) {}

    // A few frames first, so the measured ones start from a shown picture.
    void Settle() {
        for (int i = 0; i < 3; ++i)
            Frame();
    }

    void Frame() {
        _runtime.Step();
        _renderer.Record(_target.renderer());
        _retained.Update(false);
    }

    // How many frames were drawn (not only compared) since construction.
    std::uint64_t drawn() const { return _retained.updates(); }
    std::size_t commands() { return _target.renderer().recorded().commands().size(); }

private:
    engine::HeadlessRuntime& _runtime;
    engine::OffscreenTarget _target{720, 1640};
    engine::RetainedFrame _retained;
    engine::UiRenderer _renderer;
};

// A count taken over the measured loop, per iteration.
inline benchmark::Counter PerFrame(const benchmark::State& state, double count) {
    return benchmark::Counter(count / static_cast<double>(state.iterations()));
}

}  // namespace bench_support
