#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"

// Typed lookups below an object by child path, and clearing of children.
class OndrelExtern {
public:
    // The T on the descendant of `parent` at `path` ("timebg/labShowTime"),
    // or nullptr when it has none. A path that leads nowhere (or no parent)
    // logs "OndrelExtern.Find==  " + path and gives nullptr. T may be
    // engine::GameObject for the object itself.
    template <class T>
    static T* Find(const engine::GameObject* parent, std::string_view path) {
        engine::GameObject* found = FindObject(parent, path);
        if (found == nullptr)
            return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return found;
        else
            return found->GetComponent<T>();
    }
    template <class T>
    static T* Find(const engine::GameObject& parent, std::string_view path) {
        return Find<T>(&parent, path);
    }
    template <class T>
    static T* Find(const engine::Component& parent, std::string_view path) {
        return Find<T>(&parent.gameObject(), path);
    }

    // Destroys every direct child. Destruction is deferred to the end of the
    // frame, so the child count holds during the loop and every child goes.
    static void DestroyAllChildren(engine::GameObject* parent);

private:
    static engine::GameObject* FindObject(const engine::GameObject* parent, std::string_view path);
};
