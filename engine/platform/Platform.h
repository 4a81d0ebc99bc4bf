#pragma once

#include <string>

namespace engine {

class AudioSystem;
class PrefsStore;
class WebRequest;
struct AudioSettings;

// The engine's process-wide services: the preferences store, the web request
// service and the audio system. Each is made on first use and lives until
// Shutdown; the store opens in Application::persistentDataPath() as it is at
// that moment.
//
// While an engine runs, first use also places a surviving object
// "PlatformServices" whose component calls Poll once per frame (in the Update
// phase, so routines waiting for a request resume in the same frame) and
// saves the preferences when the app quits. A frame loop that calls Poll
// itself works as well; polling twice in a frame does no harm.
//
// Main thread only.
class Platform {
public:
    static constexpr const char* kPollerName = "PlatformServices";

    static PrefsStore& prefs();
    static WebRequest& web();
    // Opened with the settings given to SetAudioSettings (defaults otherwise).
    static AudioSystem& audio();

    // For the next opening of the audio system: call before the first audio()
    // (or after Shutdown). --headless runs and tests ask for the dummy driver.
    static void SetAudioSettings(const AudioSettings& settings);

    // The version text of this build.
    static std::string appVersion();

    // Web requests whose callback has not run yet; 0 when the service was
    // never made. Never makes a service.
    static int webRequestsInFlight();

    // Moves web requests on (their callbacks run here) and tidies finished
    // sounds. Never makes a service.
    static void Poll();

    // Cancels open requests (no callback runs), closes the audio system and
    // saves and closes the preferences store. The next use makes them anew,
    // so tests get a fresh store in a new data folder; the app calls it last.
    static void Shutdown();
};

}  // namespace engine
