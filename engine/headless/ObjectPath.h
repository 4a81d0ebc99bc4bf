#pragma once

#include <string_view>

namespace engine {

class GameObject;

// Finds the object a playtest path names, over the roots of the active scene
// and then those of the objects kept across loads:
//  - "panel/btn_ok" is a path below a root: the first root under which it
//    resolves wins; when it resolves under none, its first step may name a
//    root itself ("Canvas/panel/btn_ok");
//  - "**/panel/btn_ok" matches at any depth: the first "panel" in tree order
//    that has "btn_ok" below it, preferring matches active in the hierarchy.
// Inactive objects are found too (a click there does what a real click would).
// Destroyed objects never are. nullptr when nothing matches.
struct ObjectPath {
    static GameObject* Resolve(std::string_view path);
};

}  // namespace engine
