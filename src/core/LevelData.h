#pragma once

// Record of one completed level in the player save.
struct LevelData {
    int levelID = 0;  // level number, 1-based
    int time = 0;     // seconds the level took; 0 = no time recorded (level skipped by video)

    // A best time only improves: 0 (no time) never erases a recorded time,
    // and any real time replaces "no time". Returns whether the time changed.
    bool ImproveTime(int newTime) {
        if (newTime <= 0)
            return false;
        if (time > 0 && time <= newTime)
            return false;
        time = newTime;
        return true;
    }

    bool operator==(const LevelData&) const = default;
};
