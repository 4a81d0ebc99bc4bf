// The build's switches file (XML/DefineConfig.xml) read as the start-up
// sequence reads it: written to a packaged-content folder of the run's own,
// loaded by DefineConfigMgr::LoadData over frames of a running engine.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/FileManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"

namespace {

using Setting::DefineConfigMgr;

// A packaged file is read within a frame or two; this only bounds a stuck read.
constexpr int kMaxFrames = 600;

// Awaits LoadData inside a routine, as the start-up sequence does.
class DefineLoader final : public engine::MonoBehaviour {
public:
    bool done = false;
    void Begin() {
        done = false;
        StartCoroutine(Run());
    }

private:
    engine::Routine Run() {
        co_await DefineConfigMgr::Instance().LoadData();
        done = true;
    }
};

std::unique_ptr<engine::HeadlessRuntime> runtime;
DefineLoader* loader = nullptr;
std::filesystem::path defineFile;

std::filesystem::path MakeTempFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Malformed files are logged; printing each line would slow the run tenfold.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    const std::filesystem::path data = MakeTempFolder("shudu-fuzz-data-XXXXXX");
    const std::filesystem::path content = MakeTempFolder("shudu-fuzz-content-XXXXXX");
    std::filesystem::create_directories(content / "XML");
    defineFile = content / DefineConfigMgr::kDefineFile;
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetStreamingAssetsPath(content.string());
    engine::AudioSettings audio;
    audio.headless = true;
    engine::Platform::SetAudioSettings(audio);
    runtime = std::make_unique<engine::HeadlessRuntime>();
    Velkor::Framework::Utility::FileManager::Instance();
    loader = &engine::GameObject::Create("loader").AddComponent<DefineLoader>();
    runtime->Step();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(defineFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }
    loader->Begin();
    for (int frame = 0; frame < kMaxFrames && !loader->done; ++frame)
        runtime->Step();
    if (!loader->done)
        std::abort();  // a packaged file that never finishes loading stalls start-up
    return 0;
}
