/*
 * Turns resource paths into files below the content root and reads them whole. A path is first
 * checked by its text, then tried on disk, and only then opened. Templates take another way: they
 * are left to the cache of the running engine.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/TemplateCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& p) {
    // The error_code form makes a failed lookup read as "no file" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

bool Resources::IsInsideContent(std::string_view path) {
    if (path.empty())
        return false;
    const fs::path p{std::string(path)};
    // On Windows "C:data" is not absolute but has a root name, so both tests are needed.
    if (p.is_absolute() || p.has_root_name())
        return false;
    // Compares whole path steps: "a/../b" is refused even though it would end up inside, while
    // "a..b" passes.
    for (const auto& part : p) {
        if (part == "..")
            return false;
    }
    return true;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // For an empty file this sets the fail bit on `text`, not on `in`, so the result is an empty
    // string and not nullopt.
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

std::optional<fs::path> Resources::Locate(std::string_view path) {
    if (!IsInsideContent(path)) {
        Debug::LogError(fmt::format("Resource path \"{}\" is not inside the content folder", path));
        return std::nullopt;
    }
    const fs::path base = fs::path(Application::streamingAssetsPath()) / std::string(path);
    if (isFile(base))
        return base;
    for (const char* ext : {".json", ".xml", ".txt"}) {
        fs::path candidate = base;
        // Appends and does not replace an extension: "menu.v2" is tried as "menu.v2.json".
        candidate += ext;
        if (isFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<fs::path> file = Locate(path);
    if (!file)
        return std::nullopt;
    std::optional<std::string> text = ReadFile(*file);
    if (!text)
        Debug::LogError(
            fmt::format("Resource \"{}\" could not be read from {}", path, file->string()));
    return text;
}

const Template* Resources::LoadTemplate(std::string_view path) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Debug::LogError(
            fmt::format("Resources::LoadTemplate(\"{}\") needs a running engine", path));
        return nullptr;
    }
    return engine->templates().Load(path);
}

}  // namespace engine
