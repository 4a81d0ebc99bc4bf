// Playtest scripts are written by hand: any text gives a script or errors
// that name their lines, never both and never neither for a non-empty script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/headless/PlaytestScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PlaytestScript::Parsed parsed = engine::PlaytestScript::Parse(text);
    if (parsed.script.has_value() == !parsed.errors.empty())
        std::abort();
    return 0;
}
