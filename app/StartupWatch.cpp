/*
 * Marks start-up milestones as frames are shown, then ends the run at the first long enough wait
 * after the consent popup appeared, or at the frame limit. FrameEnded sets the state that Settled
 * reads, so it comes first in each pass of the loop.
 */
#include "StartupWatch.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupProfile.h"
#include "engine/headless/ObjectPath.h"
#include "shell/SceneNames.h"

namespace {

// Longer than one frame at 60 Hz: the loop sleeps.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kConsentTitle = "**/FirstAgreement/content/tittle";

}  // namespace

StartupWatch::StartupWatch() : on_(engine::StartupProfile::Enabled()) {}

void StartupWatch::FrameEnded(bool drawn) {
    // Undrawn frames count towards the limit too.
    if (on_ && !done_ && ++frames_ >= kMostFrames)
        end();
    if (!on_ || done_ || !drawn)
        return;
    using engine::StartupProfile;
    if (!anyShown_) {
        anyShown_ = true;
        StartupProfile::Mark("first frame shown");
    }
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (scene != sceneShown_) {
        sceneShown_ = scene;
        StartupProfile::Mark("first frame of " + scene + " shown");
    }
    // The scene test comes first, so the object lookup is made on the start screen alone, and
    // stops once it has succeeded.
    if (!consentShown_ && scene == SceneNames::kStartGame &&
        engine::ObjectPath::Resolve(kConsentTitle) != nullptr) {
        consentShown_ = true;
        StartupProfile::Mark("start screen with its consent popup shown");
    }
}

bool StartupWatch::Settled(double due) {
    // Also returns true when the frame limit has already ended the run. A due time of 0.010 s is
    // within a frame and does not count as settled; 0.5 s does.
    if (!on_ || done_ || !consentShown_ || due <= kFrameSeconds)
        return done_;
    engine::StartupProfile::Mark("start screen settled");
    end();
    return true;
}

void StartupWatch::end() {
    done_ = true;
    engine::StartupProfile::Finish();
    engine::Application::Quit();
}
