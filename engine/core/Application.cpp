#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"

#ifndef SHUDU_CONTENT_DIR
#define SHUDU_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::mutex mutex;
    std::string dataOverride;
    std::string cacheOverride;
    std::string contentOverride;
};

Folders& folders() {
    static Folders f;
    return f;
}

std::string envDir(const char* name) {
    const char* value = std::getenv(name);  // NOLINT: read-only use
    if (value == nullptr || *value == '\0' || !fs::path(value).is_absolute())
        return {};
    return value;
}

// XDG base folder: the variable when it names an absolute path, else
// $HOME/<fallback>, else the temp folder.
std::string xdgDir(const char* variable, const char* homeFallback) {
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

std::string ensured(std::string dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        Debug::LogError(fmt::format("Folder {} could not be created: {}", dir, ec.message()));
    return dir;
}

std::string overrideOr(std::string Folders::*field, std::string fallback) {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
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
    return overrideOr(&Folders::contentOverride, SHUDU_CONTENT_DIR);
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
    static Event<> detached;  // stands in while no engine runs; never raised
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->quittingEvent() : detached;
}

Event<bool>& Application::focusChanged() {
    static Event<bool> detached;
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->focusChangedEvent() : detached;
}

}  // namespace engine
