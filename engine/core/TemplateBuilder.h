#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Template;

// One file taking part in a build: the root its reference paths start from.
struct FileScope {
    const Template* file = nullptr;
    bool isScene = false;
    GameObject* root = nullptr;                                       // templates
    const std::vector<std::unique_ptr<GameObject>>* roots = nullptr;  // scenes
    std::string placedAt;  // where an outer file placed this one, for messages
};

// Builds live objects from parsed template and scene files (format in
// Template.h). The result is detached: no Awake runs until a scene takes it.
// The first error is logged with the file and object path and fails the
// whole build.
class TemplateBuilder {
public:
    static std::unique_ptr<GameObject> Build(const Template& source);
    static std::optional<std::vector<std::unique_ptr<GameObject>>> BuildScene(
        const Template& scene);

    // For FieldReader.
    void Fail(const FileScope& scope, std::string_view objectPath, std::string_view reason);
    bool failed() const { return failed_; }
    void AddReference(const FileScope& scope, std::string objectPath, std::string what,
                      std::string path, std::function<bool(GameObject&)> assign,
                      std::string expected);

private:
    struct PendingReference {
        const FileScope* scope;
        std::string objectPath;
        std::string what;
        std::string path;
        std::function<bool(GameObject&)> assign;
        std::string expected;
    };

    TemplateBuilder() = default;

    std::unique_ptr<GameObject> buildFile(const Template& file, const FileScope* outer,
                                          std::string_view placedPath);
    std::unique_ptr<GameObject> makeNode(const nlohmann::json& node, FileScope& scope,
                                         const std::string& parentPath,
                                         std::string_view defaultName);
    bool applyNode(const nlohmann::json& node, GameObject& object, FileScope& scope,
                   const std::string& path, bool placed);
    bool applyKey(const std::string& key, const nlohmann::json& value, GameObject& object,
                  FileScope& scope, const std::string& path);
    bool addComponent(const nlohmann::json& entry, GameObject& object, FileScope& scope,
                      const std::string& path, bool placed);
    bool resolveAll();
    GameObject* resolve(const FileScope& scope, std::string_view path) const;

    std::vector<std::unique_ptr<FileScope>> scopes_;
    std::vector<const Template*> placing_;
    std::vector<PendingReference> references_;
    bool failed_ = false;
};

}  // namespace engine
