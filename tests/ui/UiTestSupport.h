#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/headless/EventCounter.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "shell/BackHandler.h"
#include "shell/GameMgr.h"
#include "shell/ScreenResolution.h"
#include "shell/ShellRegistration.h"
#include "shell/UIButton.h"
#include "tests/support/LogCapture.h"

namespace ui_test {

// One engine per test at 60 frames a second, driven like a player would,
// with the process-wide state of the shell back at its start.
class DriverTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        engine::RegisterUiComponents();
        engine::EventCounter::Register();
        RegisterShellComponents();
    }

    DriverTest() {
        BackHandler::_instance.sceneOrder = {};
        ScreenResolution::Init = false;
        ScreenResolution::Ratio = 1;
        UIButton::SetClickSoundPlayer([this](const std::string& path) { sounds.push_back(path); });
    }
    ~DriverTest() override { UIButton::SetClickSoundPlayer(nullptr); }

    // Lookup by playtest path; a missing object fails the test at once.
    engine::GameObject& object(std::string_view path) {
        engine::GameObject* found = engine::HeadlessDriver::Find(path);
        if (found == nullptr)
            throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }
    template <class T>
    T& component(std::string_view path) {
        T* found = object(path).GetComponent<T>();
        if (found == nullptr)
            throw std::runtime_error("no such component at " + std::string(path));
        return *found;
    }
    std::string textAt(std::string_view path) { return component<engine::Text>(path).text(); }

    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime{kFrame};
    engine::HeadlessDriver driver{runtime};
    std::vector<std::string> sounds;
};

// The control gallery, opened and started, with the shell's root object.
class GalleryTest : public DriverTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.LoadScene("Gallery"));
        GameMgr::instance().Init();
    }

    int count(std::string_view counterPath) {
        return component<engine::EventCounter>(counterPath).count();
    }
};

}  // namespace ui_test
