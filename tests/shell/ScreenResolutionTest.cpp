/*
 * Checks how the ScreenResolution component turns the output size into a static ratio and requests
 * a fixed resolution. Loading a scene runs the component, and the results are read from its static
 * fields, the log and Screen. The ratio outlives a scene change, while the request is made again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenResolution.h"
#include "tests/ui/UiTestSupport.h"

namespace {

class ScreenResolutionTest : public ui_test::DriverTest {};

TEST_F(ScreenResolutionTest, RatioComesFromTheFirstScreenAndEveryOneSetsTheResolution) {
    engine::Screen::SetOutputSize(1080, 2400);
    ASSERT_TRUE(runtime.LoadScene("tests/ui/Menu"));

    // The ratio is the output height over 1640. The width plays no part: 1080 / 720 would give
    // 1.5.
    EXPECT_NEAR(ScreenResolution::Ratio, 2400.0f / 1640.0f, 1e-6);
    EXPECT_NEAR(ScreenResolution::Ratio, 1.4634f, 1e-4);
    EXPECT_TRUE(ScreenResolution::Init);
    EXPECT_TRUE(log.contains("Screen Ratio 1.463"));
    EXPECT_EQ(engine::Screen::resolutionRequests(), 1);
    EXPECT_EQ(engine::Screen::requestedResolution(), (engine::Vector2{720, 1640}));
    EXPECT_FALSE(engine::Screen::fullScreen());

    log.clear();
    // Computed again, this height would give 1000 / 1640, about 0.61.
    engine::Screen::SetOutputSize(1080, 1000);
    ASSERT_TRUE(runtime.LoadScene("tests/ui/Board"));
    EXPECT_NEAR(ScreenResolution::Ratio, 2400.0f / 1640.0f, 1e-6) << "computed once per process";
    EXPECT_FALSE(log.contains("Screen Ratio"));
    EXPECT_EQ(engine::Screen::resolutionRequests(), 2) << "but set again by every screen";
}

TEST_F(ScreenResolutionTest, TheResolutionRequestSetsTheCanvases) {
    engine::GameObject& other = engine::GameObject::Create("other");
    auto& canvas = other.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1080, 1920};
    // No step follows, so adding the component must by itself overwrite the canvas of another
    // object.
    engine::GameObject::Create("screen").AddComponent<ScreenResolution>();
    EXPECT_EQ(canvas.referenceResolution, (engine::Vector2{720, 1640}));
}

}  // namespace
