#pragma once

#include <string>

// The window's part in a start-up profile run (engine::StartupProfile, on
// when SHUDU_STARTUP_PROFILE names a file): notes the first frame shown, the
// first frame of each scene, the first frame of the start screen showing its
// consent popup, and the first time after that the loop has nothing due
// (the screen has settled); there the profile is written and the game quits.
// A run that has not settled after kMostFrames frames ends there too, without
// the settled moment. Does nothing in a normal run.
class StartupWatch {
public:
    StartupWatch();

    // After each frame: whether it was drawn and presented.
    void FrameEnded(bool drawn);
    // Before the loop waits `due` seconds for the next frame. True when the
    // run has been profiled to its end: the loop then quits without waiting.
    bool Settled(double due);

private:
    static constexpr int kMostFrames = 600;

    void end();

    bool on_ = false;
    int frames_ = 0;
    bool anyShown_ = false;
    bool consentShown_ = false;
    bool done_ = false;
    std::string sceneShown_;
};
