#pragma once

#include <string>
#include <type_traits>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

// Loads screen templates and other resources by resource path, e.g.
// "prefabs/TipsBg".
class ResMgr : public Singleton<ResMgr> {
public:
    // A new live copy of the template, not parented (callers place it), or
    // nullptr with the error line "未找到資源   <path>" when there is none.
    engine::GameObject* GetInstance(const std::string& resPath);

    // The resource of type T at resPath, or nullptr. Templates for now;
    // further resource kinds join as the engine gains them.
    template <class T>
    const T* GetResources(const std::string& resPath) {
        static_assert(std::is_same_v<T, engine::Template>, "unsupported resource type");
        return engine::Resources::LoadTemplate(resPath);
    }

    // Destroys the object with its children (at the end of the frame).
    void Release(engine::GameObject* ui);

private:
    friend class Singleton<ResMgr>;
    ResMgr() = default;
};
