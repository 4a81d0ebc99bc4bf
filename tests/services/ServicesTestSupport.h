#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/ConfigTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/StorageFolder.h"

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

inline const platform_test::TempFolder& VolumeFolder() {
    return testing_support::StorageFolder();
}

}  // namespace services_test
