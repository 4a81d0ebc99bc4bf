/*
 * Resolves child paths for the typed Find templates and empties a parent of its children. A null
 * parent counts as a failed lookup in the first and is ignored in the second.
 */
#include "shell/OndrelExtern.h"

#include <string>

#include "diagnostics/VKLog.h"
#include "engine/core/Object.h"

engine::GameObject* OndrelExtern::FindObject(const engine::GameObject* parent,
                                             std::string_view path) {
    engine::GameObject* found = parent != nullptr ? parent->FindChild(path) : nullptr;
    if (found == nullptr)
        VKLog::Error("OndrelExtern.Find==  " + std::string(path));
    return found;
}

void OndrelExtern::DestroyAllChildren(engine::GameObject* parent) {
    if (parent == nullptr)
        return;
    for (int i = 0; i < parent->childCount(); ++i)
        engine::Object::Destroy(parent->GetChild(i));
}
