/*
 * Reads and parses JSON files below the content folder on first request and keeps each result
 * under its resource path, so later calls return the same Template. Only successes are stored. The
 * map owns the objects and callers get bare pointers.
 */
#include "engine/core/TemplateCache.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/Template.h"

namespace engine {

namespace fs = std::filesystem;

// Defined here, where Template is complete; the header only declares it, and unique_ptr needs the
// full type to destroy one.
TemplateCache::TemplateCache() = default;
TemplateCache::~TemplateCache() = default;

const Template* TemplateCache::Load(std::string_view resourcePath) {
    if (auto it = templates_.find(resourcePath); it != templates_.end())
        return it->second.get();
    if (!Resources::IsInsideContent(resourcePath)) {
        Debug::LogError(
            fmt::format("Template path \"{}\" is not inside the content folder", resourcePath));
        return nullptr;
    }
    const StartupProfile::Scope phase("template read and parse");
    fs::path file = fs::path(Application::streamingAssetsPath()) / std::string(resourcePath);
    // Appended, not set as the extension, so "ui/v1.2" becomes "ui/v1.2.json" and keeps its ".2".
    file += ".json";
    // With an error code, a file system error counts as no such file instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return nullptr;
    std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError(
            fmt::format("Template \"{}\" could not be read from {}", resourcePath, file.string()));
        return nullptr;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Debug::LogError(fmt::format("Template \"{}\" ({}) is not valid JSON: {}", resourcePath,
                                    file.string(), e.what()));
        return nullptr;
    }
    if (!json.is_object()) {
        Debug::LogError(
            fmt::format("Template \"{}\" ({}) is not a JSON object", resourcePath, file.string()));
        return nullptr;
    }
    auto parsed =
        std::make_unique<Template>(std::string(resourcePath), file.string(), std::move(json));
    // Taken before the move; the object itself stays where it is.
    const Template* out = parsed.get();
    templates_.emplace(std::string(resourcePath), std::move(parsed));
    return out;
}

// Destroys the templates, so pointers from Load must not be used afterwards.
void TemplateCache::Clear() {
    templates_.clear();
}

}  // namespace engine
