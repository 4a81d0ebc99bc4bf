#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/ConfigTable.h"
#include "engine/core/Resources.h"
#include "tests/platform/TempFolder.h"

namespace testing_support {

// Resource texts put in place of the packaged ones, by resource name (a level
// table of a chosen size); a test that puts one removes it when it ends.
inline std::map<std::string, std::string>& ResourceOverrides() {
    static std::map<std::string, std::string> texts;
    return texts;
}

// The folder of the player save and settings for a whole test program, with
// the packaged level tables: ConfigTable fixes its folder when first made, so
// the process-wide instance gets this one before anything reaches it.
inline const platform_test::TempFolder& StorageFolder() {
    static const platform_test::TempFolder folder;
    static const bool installed = [] {
        ConfigTable::SetPlatform(ConfigTable::Platform{
            [] { return folder.str(); },
            [](const std::string& name) -> std::optional<std::string> {
                if (auto it = ResourceOverrides().find(name); it != ResourceOverrides().end())
                    return it->second;
                return engine::Resources::LoadText(name);
            }});
        return true;
    }();
    (void)installed;
    return folder;
}

}  // namespace testing_support
