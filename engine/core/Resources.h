#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Template;

// Packaged content, by resource path relative to the content root
// (Application::streamingAssetsPath()). Paths that are absolute or step out
// of the root with ".." are refused with an error.
class Resources {
public:
    // The text of content/<path>, trying the path as given, then with .json,
    // .xml and .txt. nullopt when there is no such file.
    static std::optional<std::string> LoadText(std::string_view path);

    // The parsed template content/<path>.json, cached by the running engine.
    // nullptr, silently, when there is no such file; nullptr with an error
    // naming the file when it is not valid JSON.
    static const Template* LoadTemplate(std::string_view path);

    // The file a resource path names, if one exists (same search as LoadText).
    static std::optional<std::filesystem::path> Locate(std::string_view path);

    // Relative, and without ".." steps.
    static bool IsInsideContent(std::string_view path);
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
