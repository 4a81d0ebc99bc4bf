// Template files (content/prefabs/*.json) built into live objects in a
// running engine with the UI components registered, then taken through a
// frame and destroyed again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/UiRegistration.h"

namespace {

// One engine for the whole run; each input's objects are gone after its frame.
std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A template that does not build is logged; printing each line would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    engine::RegisterUiComponents();
    runtime = std::make_unique<engine::HeadlessRuntime>();
    runtime->Step();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The template cache refuses anything else before it reaches the builder.
    if (!json.is_object())
        return 0;
    const engine::Template source("fuzz/input", "fuzz/input.json", std::move(json));
    engine::GameObject* object = engine::Object::Instantiate(source);
    if (object == nullptr)
        return 0;
    // Start, Update and layout see the fields as built.
    runtime->Step();
    engine::Object::Destroy(object);
    runtime->Step();
    return 0;
}
