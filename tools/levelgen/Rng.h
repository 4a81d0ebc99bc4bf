#pragma once

#include <cstdint>
#include <utility>

namespace levelgen {

// SplitMix64: small, fast, and the same numbers on every platform, which the
// standard distributions do not promise; tables are made again from their
// recorded seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    // A stream of its own for each (seed, lane, index), so that attempts can
    // run on any thread in any order and still give the same puzzles.
    static Rng For(uint64_t seed, uint64_t lane, uint64_t index) {
        Rng mix(seed ^ (lane * 0x9E3779B97F4A7C15ull));
        mix.Next();
        return Rng(mix.Next() ^ (index * 0xD1B54A32D192ED03ull));
    }

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n), n > 0.
    int Below(int n) { return static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32); }

    template <typename Container>
    void Shuffle(Container& items) {
        for (auto i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[static_cast<std::size_t>(i)],
                      items[static_cast<std::size_t>(Below(i + 1))]);
        }
    }

private:
    uint64_t _state;
};

}  // namespace levelgen
