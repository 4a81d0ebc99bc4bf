#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace crash_test {

// What matters of the player save for telling states apart: the score
// changes with every entry and hint, a next level with every win or skip.
struct PlayerState {
    int score = 0;
    std::array<int, 3> next{};  // by mode: 0 simple, 1 classic, 2 hard
    bool operator==(const PlayerState&) const = default;
};

struct VolumeState {
    bool music = true;
    bool sound = true;
    bool agreed = false;
    bool operator==(const VolumeState&) const = default;
};

std::string Describe(const std::optional<PlayerState>& state);
std::string Describe(const std::optional<VolumeState>& state);

// The toggle a script makes from `state`, so that the setting after a
// volume save is known from the one before it: with both alike the music
// flips, else the sound does. Four saves make a round.
VolumeState NextVolume(const VolumeState& state);

// The last completed save of each store, read from the game's log lines
// (each is written after its save is on disk).
struct SaveLog {
    std::optional<PlayerState> player;
    std::optional<VolumeState> volume;
    std::optional<std::size_t> prefsKeys;
    int saves = 0;  // completed saves of all three in this log

    static SaveLog Parse(const std::string& log);
};

// The data folder's stores as a new start of the game would find them.
struct DiskState {
    std::optional<PlayerState> player;  // nullopt: no save yet
    std::optional<VolumeState> volume;
    std::size_t prefsKeys = 0;
    bool autoLogin = false;             // a start goes past the start screen by itself
    std::vector<std::string> problems;  // torn, unreadable or damaged stores

    static DiskState Read(const std::string& folder, const std::string& scratch);
};

// Empty when `disk` is `last` or the one save that may have been under way
// at the kill (done, but not yet logged); otherwise what is wrong.
std::string CheckPlayer(const std::optional<PlayerState>& last,
                        const std::optional<PlayerState>& disk);
std::string CheckVolume(const std::optional<VolumeState>& last,
                        const std::optional<VolumeState>& disk);

}  // namespace crash_test
