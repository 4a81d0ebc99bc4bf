/*
 * Creates objects from templates found by path, and destroys them.
 */
#include "shell/ResMgr.h"

#include "diagnostics/VKLog.h"
#include "engine/core/Object.h"

engine::GameObject* ResMgr::GetInstance(const std::string& resPath) {
    const engine::Template* source = GetResources<engine::Template>(resPath);
    // A missing template is logged and returned as nullptr, so callers must check the result.
    if (source == nullptr) {
        VKLog::Error("未找到資源   " + resPath);
        return nullptr;
    }
    return engine::Object::Instantiate(*source);
}

void ResMgr::Release(engine::GameObject* ui) {
    if (ui != nullptr)
        engine::Object::Destroy(ui);
}
