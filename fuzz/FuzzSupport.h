#pragma once

// What several fuzz targets need around the code under test: a data folder
// of the run's own, removed when the run ends, and the build's switches
// read as start-up reads them.
#include <stdlib.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/FileManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "framework/device/PrefsDataManager.h"

namespace fuzz_support {

// A new folder under the temporary folder, removed at exit (libFuzzer ends
// a run through exit()).
inline std::filesystem::path TempFolder(std::string_view prefix) {
    static std::filesystem::path made;
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr || !made.empty())
        std::abort();  // one a run is all a target needs
    made = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return made;
}

// The data folder, the content folder and a silent audio driver, before an
// engine is made.
inline std::filesystem::path PrepareFolders(std::string_view prefix) {
    const std::filesystem::path root = TempFolder(prefix);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "content" / "XML");
    engine::Application::SetPersistentDataPath((root / "data").string());
    engine::Application::SetStreamingAssetsPath((root / "content").string());
    engine::AudioSettings audio;
    audio.headless = true;
    engine::Platform::SetAudioSettings(audio);
    return root;
}

// Destroys the engine at exit before the statics its components subscribed
// to (the engine log's handlers are made on first use, after the engine):
// call once the engine and its objects are made.
inline void DestroyAtExit(std::unique_ptr<engine::HeadlessRuntime>& runtime) {
    static std::unique_ptr<engine::HeadlessRuntime>* held = nullptr;
    if (held != nullptr)
        std::abort();
    held = &runtime;
    std::atexit([] { held->reset(); });
}

// The lines `key=value` of an input (a line without "=" is skipped), in order.
inline std::vector<std::pair<std::string_view, std::string_view>> KeyValueLines(
    std::string_view input) {
    std::vector<std::pair<std::string_view, std::string_view>> lines;
    while (!input.empty()) {
        const auto end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const auto equals = line.find('=');
        if (equals != std::string_view::npos)
            lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return lines;
}

inline std::optional<std::int32_t> WholeInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A preference as a fuzz input gives it: a whole int32 stored as an int,
// anything else as text (a store whose entries have the wrong kind is
// outside input too).
inline void StorePreference(std::string_view key, std::string_view value) {
    using Velkor::Framework::Device::PrefsDataManager;
    if (const std::optional<std::int32_t> number = WholeInt(value))
        PrefsDataManager::WriteData(key, *number);
    else
        PrefsDataManager::WriteData(key, value);
}

// Awaits DefineConfigMgr::LoadData inside a routine, as the start-up sequence does.
class DefineLoader final : public engine::MonoBehaviour {
public:
    bool done = false;
    void Begin() { StartCoroutine(Run()); }

private:
    engine::Routine Run() {
        co_await Setting::DefineConfigMgr::Instance().LoadData();
        done = true;
    }
};

// Writes the define file into the content folder of PrepareFolders and
// loads it; false when the load did not finish within `maxFrames`.
inline bool LoadDefines(engine::HeadlessRuntime& runtime, const std::filesystem::path& root,
                        std::string_view xml, int maxFrames = 600) {
    {
        std::ofstream out(root / "content" / Setting::DefineConfigMgr::kDefineFile,
                          std::ios::binary | std::ios::trunc);
        out << xml;
    }
    Velkor::Framework::Utility::FileManager::Instance();
    auto& loader = engine::GameObject::Create("defines").AddComponent<DefineLoader>();
    loader.Begin();
    for (int frame = 0; frame < maxFrames && !loader.done; ++frame)
        runtime.Step();
    const bool done = loader.done;
    engine::Object::Destroy(loader.gameObject());
    runtime.Step();
    return done;
}

}  // namespace fuzz_support
