/*
 * Turns parsed JSON into a detached tree of GameObjects in two passes. The first walks the nodes
 * recursively, makes the objects, runs key handlers and deserializes components, while references
 * met on the way are only queued through AddReference. The second, resolveAll, looks up the queued
 * paths once the whole tree stands, so a field may name an object written further down. Every file
 * taking part has its own FileScope, which decides where its reference paths start. An error sets
 * failed_ and the calls unwind with null or false, so a partly built tree is not handed out.
 */
#include "engine/core/TemplateBuilder.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/StartupProfile.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

using nlohmann::json;

// An empty parent adds no slash: a root is "Menu" and its child "Menu/Button".
std::string childPath(const std::string& parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
}

// "prefabs/Button" gives "Button", and a path without a slash comes back whole. The result views
// the argument's characters, so these must outlive it.
std::string_view lastSegment(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Keys that makeNode and applyNode deal with themselves. A new built-in key has to be listed here
// too, or applyNode would pass it to applyKey, which fails when no handler is registered for it.
bool isNodeKey(std::string_view key) {
    return key == "name" || key == "template" || key == "components" || key == "children" ||
           key == "active";
}

}  // namespace

std::unique_ptr<GameObject> TemplateBuilder::Build(const Template& source) {
    const StartupProfile::Scope phase("template build");
    TemplateBuilder builder;
    std::unique_ptr<GameObject> root = builder.buildFile(source, nullptr, "");
    // The order matters: references are resolved only on a complete tree, and root must still own
    // it then because the scope holds a bare pointer to it.
    if (!root || builder.failed_ || !builder.resolveAll())
        return nullptr;
    return root;
}

std::optional<std::vector<std::unique_ptr<GameObject>>> TemplateBuilder::BuildScene(
    const Template& scene) {
    const StartupProfile::Scope phase("scene build");
    TemplateBuilder builder;
    // Scopes live on the heap so that their addresses hold while scopes_ grows; pending references
    // point at them until resolveAll is done.
    auto owned = std::make_unique<FileScope>();
    FileScope& scope = *owned;
    builder.scopes_.push_back(std::move(owned));
    scope.file = &scene;
    scope.isScene = true;
    std::vector<std::unique_ptr<GameObject>> roots;
    // Points at the local vector filled below, so resolveAll has to run before the vector is
    // returned.
    scope.roots = &roots;

    const json& file = scene.json();
    // Runs before the check for "roots", so a misspelling such as "root" is reported by its own
    // name and not as a missing list.
    for (const auto& [key, value] : file.items()) {
        if (key != "name" && key != "roots") {
            builder.Fail(
                scope, "",
                fmt::format("unknown key \"{}\" (a scene has \"name\" and \"roots\")", key));
            return std::nullopt;
        }
    }
    auto list = file.find("roots");
    if (list == file.end() || !list->is_array()) {
        builder.Fail(scope, "", "a scene needs a \"roots\" list");
        return std::nullopt;
    }
    builder.placing_.push_back(&scene);
    for (const json& node : *list) {
        std::unique_ptr<GameObject> root = builder.makeNode(node, scope, "", "GameObject");
        if (!root)
            return std::nullopt;
        // Root names need not be unique; resolve copes with several of the same name. An empty
        // list is valid and gives an empty scene.
        roots.push_back(std::move(root));
    }
    if (!builder.resolveAll())
        return std::nullopt;
    return roots;
}

void TemplateBuilder::Fail(const FileScope& scope, std::string_view objectPath,
                           std::string_view reason) {
    // Only the first error is logged, since later ones may merely follow from it.
    if (failed_)
        return;
    failed_ = true;
    const std::string where =
        objectPath.empty() ? std::string() : fmt::format(", object \"{}\"", objectPath);
    Debug::LogError(fmt::format("{} \"{}\" ({}){}: {}{}", scope.isScene ? "Scene" : "Template",
                                scope.file->resourcePath(), scope.file->filePath(), where, reason,
                                scope.placedAt));
}

// Keeps the address of the scope, which therefore has to stay alive until resolveAll; scopes_ sees
// to that. The path is read from the root of the file that wrote it, even when that file is placed
// deep inside another.
void TemplateBuilder::AddReference(const FileScope& scope, std::string objectPath, std::string what,
                                   std::string path, std::function<bool(GameObject&)> assign,
                                   std::string expected) {
    references_.push_back({&scope, std::move(objectPath), std::move(what), std::move(path),
                           std::move(assign), std::move(expected)});
}

std::unique_ptr<GameObject> TemplateBuilder::buildFile(const Template& file, const FileScope* outer,
                                                       std::string_view placedPath) {
    auto owned = std::make_unique<FileScope>();
    FileScope& scope = *owned;
    scopes_.push_back(std::move(owned));
    scope.file = &file;
    // The outer text is appended, so a message lists the places from the inside out: , placed at
    // "Panel/Icon" of template "prefabs/Panel", placed at "Menu" of scene "scenes/Main".
    if (outer != nullptr) {
        scope.placedAt = fmt::format(", placed at \"{}\" of {} \"{}\"{}", placedPath,
                                     outer->isScene ? "scene" : "template",
                                     outer->file->resourcePath(), outer->placedAt);
    }
    // The stack of files being built at this moment. Popping afterwards lets one template be
    // placed many times side by side; only nesting inside itself is refused.
    placing_.push_back(&file);
    std::unique_ptr<GameObject> root =
        makeNode(file.json(), scope, "", lastSegment(file.resourcePath()));
    placing_.pop_back();
    // Set only after the tree is made, which is early enough because resolve first reads it in the
    // second pass. The pointer survives the move of the unique_ptr to the caller.
    scope.root = root.get();
    return root;
}

// Makes one object with everything below it. An empty "name" counts as absent: a plain object then
// takes defaultName, and a placed one keeps the name its own file gave it.
std::unique_ptr<GameObject> TemplateBuilder::makeNode(const json& node, FileScope& scope,
                                                      const std::string& parentPath,
                                                      std::string_view defaultName) {
    if (!node.is_object()) {
        Fail(scope, parentPath, "an object entry must be a JSON object");
        return nullptr;
    }
    std::string name;
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) {
            Fail(scope, childPath(parentPath, "?"), "\"name\" must be a text");
            return nullptr;
        }
        name = it->get<std::string>();
    }

    std::unique_ptr<GameObject> object;
    bool placed = false;
    if (auto it = node.find("template"); it != node.end()) {
        // Worked out before loading, as the object does not exist yet but errors and placedAt need
        // its path. It uses the name, else the last segment of the template path, else "?".
        const std::string here =
            childPath(parentPath, !name.empty() ? name
                                  : it->is_string()
                                      ? std::string(lastSegment(it->get_ref<const std::string&>()))
                                      : "?");
        if (!it->is_string()) {
            Fail(scope, here, "\"template\" must be a resource path");
            return nullptr;
        }
        const std::string templatePath = it->get<std::string>();
        const Template* inner = Resources::LoadTemplate(templatePath);
        if (inner == nullptr) {
            Fail(scope, here, fmt::format("template \"{}\" not found or not valid", templatePath));
            return nullptr;
        }
        // Compares Template addresses. Without this, A placing B placing A would recurse without
        // end.
        if (std::find(placing_.begin(), placing_.end(), inner) != placing_.end()) {
            Fail(scope, here, fmt::format("template \"{}\" would place itself", templatePath));
            return nullptr;
        }
        // The inner file is built completely, in its own scope, before this node's keys are
        // applied, so what is written here overrides the template.
        object = buildFile(*inner, &scope, here);
        if (!object)
            return nullptr;
        if (!name.empty())
            object->setName(name);
        placed = true;
    } else {
        object = std::make_unique<GameObject>(name.empty() ? std::string(defaultName) : name);
    }
    // Uses the object's final name, after any renaming, so messages show the path as it is in the
    // tree.
    if (!applyNode(node, *object, scope, childPath(parentPath, object->name()), placed))
        return nullptr;
    return object;
}

// Order: active flag, handled keys (by name), components, children.
bool TemplateBuilder::applyNode(const json& node, GameObject& object, FileScope& scope,
                                const std::string& path, bool placed) {
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) {
            Fail(scope, path, "\"active\" must be true or false");
            return false;
        }
        object.SetActive(it->get<bool>());
    }
    // nlohmann::json keeps the keys of an object sorted, so handlers run alphabetically whatever
    // the order in the file.
    for (const auto& [key, value] : node.items()) {
        if (!isNodeKey(key) && !applyKey(key, value, object, scope, path))
            return false;
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Fail(scope, path, "\"components\" must be a list");
            return false;
        }
        for (const json& entry : *it) {
            if (!addComponent(entry, object, scope, path, placed))
                return false;
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Fail(scope, path, "\"children\" must be a list");
            return false;
        }
        // Children are added to those a placed template already brought. Each is finished before
        // it is adopted, so its components deserialize while it has no parent yet.
        for (const json& child : *it) {
            std::unique_ptr<GameObject> made = makeNode(child, scope, path, "GameObject");
            if (!made)
                return false;
            object.adoptChild(std::move(made));
        }
    }
    return !failed_;
}

bool TemplateBuilder::applyKey(const std::string& key, const json& value, GameObject& object,
                               FileScope& scope, const std::string& path) {
    const ComponentRegistry::KeyHandler* handler = ComponentRegistry::FindKeyHandler(key);
    if (handler == nullptr) {
        Fail(scope, path, fmt::format("unknown key \"{}\"", key));
        return false;
    }
    FieldReader reader(value, *this, scope, path, fmt::format("key \"{}\"", key));
    // An exception from a handler becomes an ordinary build error carrying the file and object
    // path.
    try {
        (*handler)(object, reader);
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    if (!failed_)
        reader.CheckAllRead();
    // Read again here so that a failure recorded during CheckAllRead counts as well.
    return !failed_;
}

bool TemplateBuilder::addComponent(const json& entry, GameObject& object, FileScope& scope,
                                   const std::string& path, bool placed) {
    if (!entry.is_object()) {
        Fail(scope, path, "a component entry must be a JSON object");
        return false;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        Fail(scope, path, "a component entry needs a \"type\" text");
        return false;
    }
    const std::string type = typeIt->get<std::string>();
    if (!ComponentRegistry::IsRegistered(type)) {
        Fail(scope, path, fmt::format("unknown component type \"{}\"", type));
        return false;
    }
    // On a placed root an entry adjusts the component of that type if there is one; otherwise, and
    // on plain objects, it goes to Add.
    Component* component = placed ? ComponentRegistry::Find(object, type) : nullptr;
    if (component == nullptr) {
        try {
            component = ComponentRegistry::Add(object, type);
        } catch (const std::exception& e) {
            Fail(scope, path, fmt::format("component {} could not be made: {}", type, e.what()));
            return false;
        }
    }
    FieldReader reader(entry, *this, scope, path, fmt::format("component {}", type));
    // "type" was used above, so the reader must not count it as a field left unread.
    reader.Ignore("type");
    bool enabled = true;
    // Without "enabled" the component is left as it is, so a placed one keeps the state its
    // template gave it.
    if (reader.Read("enabled", enabled)) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour == nullptr) {
            reader.Fail("\"enabled\" is only for behaviours");
        } else {
            behaviour->setEnabled(enabled);
        }
    }
    // Stops before Deserialize when "enabled" was wrong.
    if (failed_)
        return false;
    try {
        component->Deserialize(reader);
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    if (!failed_)
        reader.CheckAllRead();
    return !failed_;
}

// Works through the references in the order they were queued. Those assigned before a failure stay
// assigned, which does no harm because Build and BuildScene then drop the tree.
bool TemplateBuilder::resolveAll() {
    for (PendingReference& ref : references_) {
        GameObject* target = resolve(*ref.scope, ref.path);
        if (target == nullptr) {
            Fail(*ref.scope, ref.objectPath,
                 fmt::format("{}: no object at \"{}\"", ref.what, ref.path));
            return false;
        }
        // assign returns false when the object exists but lacks what the field needs, which is
        // reported apart from a path that leads nowhere.
        if (!ref.assign(*target)) {
            Fail(*ref.scope, ref.objectPath,
                 fmt::format("{}: the object at \"{}\" has no {}", ref.what, ref.path,
                             ref.expected));
            return false;
        }
    }
    return !failed_;
}

GameObject* TemplateBuilder::resolve(const FileScope& scope, std::string_view path) const {
    if (!scope.isScene)
        return scope.root != nullptr ? scope.root->FindChild(path) : nullptr;
    // A scene has no single root that an empty path could mean.
    if (path.empty() || scope.roots == nullptr)
        return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "Menu/Panel/Ok" splits into "Menu" and "Panel/Ok"; "Menu" alone leaves an empty rest, which
    // stands for the root itself.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Goes on after a miss, so with two roots called "Menu" the first one that contains the rest
    // of the path wins.
    for (const auto& root : *scope.roots) {
        if (root->name() != first)
            continue;
        if (GameObject* hit = root->FindChild(rest))
            return hit;
    }
    return nullptr;
}

}  // namespace engine
