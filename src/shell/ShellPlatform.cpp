/*
 * The folder and text lookups are lambdas, so the engine is asked when ConfigTable calls them, not
 * when the platform is installed.
 */
#include "shell/ShellPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"

ConfigTable::Platform StoragePlatform() {
    return ConfigTable::Platform{
        [] { return engine::Application::persistentDataPath(); },
        [](const std::string& resourceName) { return engine::Resources::LoadText(resourceName); },
        /*writeInBackground=*/true};
}

void InstallStoragePlatform() {
    ConfigTable::SetPlatform(StoragePlatform());
}
