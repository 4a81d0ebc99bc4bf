#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A parsed template or scene file, as cached by Resources. Built into live
// objects by TemplateBuilder.
//
// Template file (content/<path>.json), one object:
//   { "name": "TipsBg", "active": true,
//     "components": [ { "type": "Tips", "enabled": true, "<field>": <value>, ... } ],
//     "children": [ <object>, ... ],
//     "<key>": <value> }            other keys go to registered key handlers
// An object may instead place another template: { "template": "prefabs/Button",
// "name": .., "active": .., "components": [..], "children": [..] } where the
// listed components are matched by type on the placed root (or added) and the
// children are added to it. Reference fields give a path from the root of the
// file they are written in ("" = that root).
//
// Scene file (content/scenes/<name>.json):
//   { "name": "<name>", "roots": [ <object>, ... ] }
// where reference paths start with a root's name.
class Template {
public:
    Template(std::string resourcePath, std::string filePath, nlohmann::json json)
        : resourcePath_(std::move(resourcePath)),
          filePath_(std::move(filePath)),
          json_(std::move(json)) {}

    const std::string& resourcePath() const { return resourcePath_; }
    const std::string& filePath() const { return filePath_; }
    const nlohmann::json& json() const { return json_; }

private:
    std::string resourcePath_;
    std::string filePath_;
    nlohmann::json json_;
};

}  // namespace engine
