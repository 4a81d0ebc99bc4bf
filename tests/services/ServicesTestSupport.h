#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/ConfigTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "tests/platform/TempFolder.h"

namespace services_test {

// Each test gets a data folder of its own, fresh engine services opened in
// it, and sound on the dummy driver.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath(data.str());
        engine::AudioSettings audio;
        audio.headless = true;
        engine::Platform::SetAudioSettings(audio);
    }
    ~ServicesTest() override {
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath("");
    }

    platform_test::TempFolder data;
};

// ConfigTable fixes its folder when first made, once per process: the
// volume file lives in one folder for the whole run, and tests that read it
// write it first.
inline const platform_test::TempFolder& VolumeFolder() {
    static const platform_test::TempFolder folder;
    static const bool installed = [] {
        ConfigTable::SetPlatform(ConfigTable::Platform{
            [] { return folder.str(); },
            [](const std::string& name) { return engine::Resources::LoadText(name); }});
        return true;
    }();
    (void)installed;
    return folder;
}

}  // namespace services_test
