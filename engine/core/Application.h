#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

// The app's folders and its quit and pause state.
class Application {
public:
    // Folders are created when asked for. Defaults follow XDG on Linux:
    // $XDG_DATA_HOME (else ~/.local/share) + "/shudu" and $XDG_CACHE_HOME
    // (else ~/.cache) + "/shudu". Any thread may ask.
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    // The packaged content: the folder set with SetStreamingAssetsPath, else
    // the one found beside the running executable (ContentDirBeside).
    static std::string streamingAssetsPath();
    // Where an executable at `executable` finds its content without an
    // override: <prefix>/share/shudu/content for <prefix>/bin/shudu, the
    // layout an install gives under any prefix. Build trees mirror it with
    // a link to the source tree's content at the top of the build folder,
    // which executables a folder deeper (tools/levelgen/) find one folder
    // further up. Empty when neither folder exists.
    static std::string ContentDirBeside(const std::string& executable);

    // An empty text returns to the default.
    static void SetPersistentDataPath(std::string dir);
    static void SetTemporaryCachePath(std::string dir);
    static void SetStreamingAssetsPath(std::string dir);

    // Asks the running engine to quit after the current frame: it calls
    // OnApplicationQuit on every enabled behaviour, raises quitting, and the
    // runtime ends.
    static void Quit();
    // True from the Quit request on.
    static bool isQuitting();

    // Raised once, when the quit is carried out.
    static Event<>& quitting();
    // Raised once, when the engine ends, after every object has been
    // destroyed (OnDisable and OnDestroy have run): what outlives the objects
    // can see here what they left behind.
    static Event<>& closed();
    // Raised with false when the app is paused and true when it resumes.
    static Event<bool>& focusChanged();
};

}  // namespace engine
