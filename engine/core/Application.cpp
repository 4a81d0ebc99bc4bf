#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::mutex mutex;
    std::string dataOverride;
    std::string cacheOverride;
    std::string contentOverride;
};

// A function-local static is built on first use and its initialisation is thread-safe, so
// whichever thread asks first can create it.
Folders& folders() {
    static Folders f;
    return f;
}

std::string envDir(const char* name) {
    // A relative value would change meaning with the working directory, so it counts as unset,
    // just like an empty one.
    const char* value = std::getenv(name);  // NOLINT: read-only use
    if (value == nullptr || *value == '\0' || !fs::path(value).is_absolute())
        return {};
    return value;
}

// XDG base folder: the variable when it names an absolute path, else
// $HOME/<fallback>, else the temp folder.
std::string xdgDir(const char* variable, const char* homeFallback) {
    // With XDG_CACHE_HOME unset and HOME=/srv/app, the fallback ".cache" gives
    // /srv/app/.cache/shudu.
    std::string base = envDir(variable);
    if (base.empty()) {
        std::string home = envDir("HOME");
        if (!home.empty()) {
            base = (fs::path(home) / homeFallback).string();
        } else {
            std::error_code ec;
            base = fs::temp_directory_path(ec).string();
            if (ec || base.empty())
                base = "/tmp";
        }
    }
    return (fs::path(base) / "shudu").string();
}

// Folders above the executable's that may hold share/shudu/content: the
// parent of bin/ (and of a build tree's app/), then one more for build-tree
// executables a folder deeper (tools/levelgen/, tests/stress/).
constexpr int kContentSearchDepth = 2;

// The content for this process, looked up once: the executable does not move.
// Nothing found leaves the installed layout's path, so that every failed
// load names the folder the content was expected in.
std::string defaultContentDir() {
    // The lambda runs only for the first caller, so a missing content folder is logged once and
    // not on every load.
    static const std::string dir = [] {
        std::error_code ec;
        const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
        if (ec) {
            Debug::LogError(
                fmt::format("The executable's path cannot be read ({}); content is "
                            "read from ./content unless --content-dir says otherwise",
                            ec.message()));
            return std::string("content");
        }
        std::string found = Application::ContentDirBeside(executable.string());
        if (found.empty()) {
            // Two parents up drops the file name and then bin: /opt/bin/shudu gives
            // /opt/share/shudu/content.
            found = (executable.parent_path().parent_path() / "share/shudu/content").string();
            Debug::LogError(
                fmt::format("No content folder beside {}: expected {}; pass "
                            "--content-dir DIR",
                            executable.string(), found));
        }
        return found;
    }();
    return dir;
}

std::string ensured(std::string dir) {
    std::error_code ec;
    // A folder that already exists is no error here. On failure the path is still returned, so the
    // caller meets the problem when it uses the folder.
    fs::create_directories(dir, ec);
    if (ec)
        Debug::LogError(fmt::format("Folder {} could not be created: {}", dir, ec.message()));
    return dir;
}

std::string overrideOr(std::string Folders::*field, std::string fallback) {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    // The result is returned by value, so the copy of the override is made while the lock is still
    // held.
    const std::string& chosen = f.*field;
    return chosen.empty() ? std::move(fallback) : chosen;
}

void setOverride(std::string Folders::*field, std::string dir) {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    f.*field = std::move(dir);
}

}  // namespace

std::string Application::persistentDataPath() {
    return ensured(overrideOr(&Folders::dataOverride, xdgDir("XDG_DATA_HOME", ".local/share")));
}

std::string Application::temporaryCachePath() {
    return ensured(overrideOr(&Folders::cacheOverride, xdgDir("XDG_CACHE_HOME", ".cache")));
}

std::string Application::streamingAssetsPath() {
    {
        Folders& f = folders();
        std::lock_guard lock(f.mutex);
        // Unlike the data and cache folders, an override is returned as given, without creating
        // it.
        if (!f.contentOverride.empty())
            return f.contentOverride;
    }
    // Runs after the lock is released, and only without an override, so a set override never
    // triggers the lookup or its error message.
    return defaultContentDir();
}

std::string Application::ContentDirBeside(const std::string& executable) {
    fs::path dir = fs::path(executable).parent_path();
    // For /build/tools/levelgen/levelgen the loop tries /build/tools, then /build. It stops early
    // at the root, which has no relative part left to climb.
    for (int level = 0; level < kContentSearchDepth && dir.has_relative_path(); ++level) {
        dir = dir.parent_path();
        fs::path candidate = dir / "share" / "shudu" / "content";
        std::error_code ec;
        if (fs::is_directory(candidate, ec))
            return candidate.string();
    }
    return {};
}

void Application::SetPersistentDataPath(std::string dir) {
    setOverride(&Folders::dataOverride, std::move(dir));
}
void Application::SetTemporaryCachePath(std::string dir) {
    setOverride(&Folders::cacheOverride, std::move(dir));
}
void Application::SetStreamingAssetsPath(std::string dir) {
    setOverride(&Folders::contentOverride, std::move(dir));
}

void Application::Quit() {
    if (Engine* engine = Engine::Current())
        engine->RequestQuit();
}

bool Application::isQuitting() {
    Engine* engine = Engine::Current();
    return engine != nullptr && engine->quitRequested();
}

Event<>& Application::quitting() {
    // Callers get a reference, so something must outlive the call. Handlers added here stay on
    // this object and do not move to an engine started later.
    static Event<> detached;  // stands in while no engine runs; never raised
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->quittingEvent() : detached;
}

Event<>& Application::closed() {
    static Event<> detached;  // stands in while no engine runs; never raised
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->closedEvent() : detached;
}

Event<bool>& Application::focusChanged() {
    static Event<bool> detached;
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->focusChangedEvent() : detached;
}

}  // namespace engine
