#pragma once

#include <array>
#include <random>
#include <string>

#include "tests/crash/LevelAnswers.h"
#include "tests/crash/SavedState.h"

namespace crash_test {

// Writes a playtest script for one start of the game from the state a data
// folder holds: through the start screen (consent when asked) to the level
// list, then levels played to their win one after another, each with a
// wrong digit now and then, and the settings popup's volume toggles in
// between, and with videos, hints and a skipped level. Every step saves:
// each entry and hint the score, each win or skip the progress, each toggle
// the settings.
class PlayScript {
public:
    struct Options {
        int levels = 6;  // levels played in this start
        // Rewarded videos answer (the game runs with --demo-ads): hints are
        // bought now and then, and some starts lose their level and skip it
        // by video. The daily allowance runs out after a few videos; a refused
        // hint is typed in instead, and a skipping start does nothing after it.
        bool videos = false;
        double settingsChance = 0.5;  // a level has a visit to the settings popup
        // Expectations that fail the run when a level does not open or win.
        bool expect = false;
        // A game an earlier start left on the board is offered at the level
        // list; the start gives it up before it plays on.
        bool resumeOffered = false;
    };

    PlayScript(const LevelAnswers& answers, std::mt19937& random, Options options)
        : answers_(answers), random_(random), options_(options) {}

    // `autoLogin`: the start screen moves on to the level list by itself.
    std::string Write(const PlayerState& player, const VolumeState& volume, bool autoLogin);

private:
    void boot(bool autoLogin);
    void openFromList(int mode, int level);
    void play(int mode, int level);
    void buyHint();
    void loseAndSkip(int mode, int level);
    void expectBoard(int mode, int level);
    void settings();
    // The level the list opens in `mode`: the next one, unless a video would gate it.
    int levelToOpen(int mode) const;
    bool gated(int mode, int level) const;
    bool chance(double p);

    void line(const std::string& text) { text_ += text + '\n'; }

    const LevelAnswers& answers_;
    std::mt19937& random_;
    Options options_;
    std::string text_;
    PlayerState player_;
    VolumeState volume_;
};

}  // namespace crash_test
