#pragma once

#include <array>

// The three modes of play. The mode travels and is stored as a plain number
// (GameData::gameMoude, the save's per-mode fields, the level tables):
// 0 simple, 1 classic, 2 hard. GameMode names those numbers, and the table
// below holds what differs between the modes on screen.
enum class GameMode : int { Simple = 0, Classic = 1, Hard = 2 };

// The mode a stored number names. A number outside 0-2 converts to a value no
// case names, so a switch over the result takes its `default` branch.
constexpr GameMode AsMode(int gameMoude) {
    return static_cast<GameMode>(gameMoude);
}
constexpr int ModeNumber(GameMode mode) {
    return static_cast<int>(mode);
}
constexpr bool IsMode(int gameMoude) {
    return gameMoude >= ModeNumber(GameMode::Simple) && gameMoude <= ModeNumber(GameMode::Hard);
}

struct GameModeFacts {
    GameMode mode;
    const char* name;         // "简单", "经典", "困难": level titles and result popups
    const char* levelButton;  // background of the mode's buttons on the level list
    bool padHidesSeenDigits;  // the pad always hides the digits seen around the cell
};

inline constexpr std::array<GameModeFacts, 3> kGameModes{{
    {GameMode::Simple, "简单", "UI/button01", true},
    {GameMode::Classic, "经典", "UI/button02", false},
    {GameMode::Hard, "困难", "UI/button03", false},
}};

// The facts of a stored mode number; nullptr when it names no mode.
constexpr const GameModeFacts* FactsOf(int gameMoude) {
    return IsMode(gameMoude) ? &kGameModes[static_cast<std::size_t>(gameMoude)] : nullptr;
}
constexpr const GameModeFacts& FactsOf(GameMode mode) {
    return kGameModes[static_cast<std::size_t>(ModeNumber(mode))];
}
