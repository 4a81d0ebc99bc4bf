#pragma once

#include <optional>

#include "core/ResumeRecord.h"

class GameScene;

// Keeps the game on the board screen in the data folder while it is played,
// so a run that ends any other way than by the game's own end (the window
// closed, the app killed or taken away by the system) offers it back on the
// next start. The record is written whole after every change of the game
// (entry, delete, note, hint, revive, a video asked for or closed) and at a
// pause, the app's pause and its quit; the clock goes with each write, so a
// kill loses at most the seconds since the last one. It is removed when the
// game ends: won, a loss accepted, or the screen left for another scene
// (back, restart, the level list).
class BoardResume {
public:
    using Video = ResumeRecord::Video;

    explicit BoardResume(GameScene& screen) : screen_(screen) {}

    // The record handed over for this level, taken from GameData; nullopt
    // when the level starts afresh.
    static std::optional<ResumeRecord> Take(int gameMoude, int level);
    // A game on `givens` is on the board: `from` is the record it was
    // resumed from, none for a fresh game, which replaces any game left
    // unfinished.
    void Began(const Grid& givens, const std::optional<ResumeRecord>& from);
    void Save();
    // The game is over: the record goes and nothing more is written.
    void End();
    // The app is quitting: the screen's end that follows is no end of the game.
    void Keep();
    void VideoAsked(Video video);
    void VideoClosed();
    void Revived();
    // The screen is going away: the game ends unless the app is quitting.
    void Leaving();

private:
    GameScene& screen_;
    Grid givens_{};
    bool active_ = false;  // a game is on the board and not over
    bool quitting_ = false;
    bool revived_ = false;
    Video video_ = Video::None;
};
