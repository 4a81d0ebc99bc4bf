/*
 * Loads materials from small JSON texts and keeps each result for the life of the process. Load
 * looks in its cache first, and only a path not seen before is read and parsed. Failures are
 * logged and yield nullptr.
 */
#include "engine/ui/Material.h"

#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::optional<Material::Shader> parse(std::string_view path, const std::string& text) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError(fmt::format("Material \"{}\" is not a JSON object", path));
        return std::nullopt;
    }
    const auto shader = json.find("shader");
    if (shader == json.end() || !shader->is_string()) {
        Debug::LogError(fmt::format("Material \"{}\" needs a \"shader\" text", path));
        return std::nullopt;
    }
    const auto& name = shader->get_ref<const std::string&>();
    if (name == "default")
        return Material::Shader::Default;
    if (name == "grey")
        return Material::Shader::Grey;
    Debug::LogError(fmt::format(
        "Material \"{}\": unknown shader \"{}\" (known: \"default\", \"grey\")", path, name));
    return std::nullopt;
}

}  // namespace

const Material* Material::Load(std::string_view path) {
    // Shared assets for the process, as the engine's material assets are;
    // nullptr entries remember failures so the error is logged once.
    static std::map<std::string, std::unique_ptr<Material>, std::less<>> loaded;
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second.get();
    std::unique_ptr<Material> material;
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError(fmt::format("Material \"{}\" not found", path));
    } else if (const auto shader = parse(path, *text)) {
        material = std::make_unique<Material>(std::string(path), *shader);
    }
    // Taken before the move below, which leaves material empty. The pointer stays valid because
    // the map owns the object and no entry is ever removed.
    const Material* result = material.get();
    // Stored even when null, so a path that failed once is not tried again in this process.
    loaded.emplace(std::string(path), std::move(material));
    return result;
}

}  // namespace engine
