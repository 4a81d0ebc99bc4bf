// Scene files (content/scenes/*.json) built by TemplateBuilder::BuildScene
// with every component of the game registered, over the shipped content
// folder, so that templates a scene places are the game's own. A built
// scene is detached (no component wakes), then dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/headless/HeadlessRuntime.h"
#include "fuzz/FuzzSupport.h"
#include "screens/ScreenRegistration.h"

namespace {

std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A scene that does not build is logged; printing each line would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    fuzz_support::PrepareFolders("shudu-fuzz-scene");
    engine::Application::SetStreamingAssetsPath(SHUDU_CONTENT_DIR);
    RegisterGameComponents();
    runtime = std::make_unique<engine::HeadlessRuntime>();
    runtime->Step();
    fuzz_support::DestroyAtExit(runtime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The template cache refuses anything else before it reaches the builder.
    if (!json.is_object())
        return 0;
    const engine::Template scene("scenes/fuzz", "scenes/fuzz.json", std::move(json));
    (void)engine::TemplateBuilder::BuildScene(scene);
    return 0;
}
