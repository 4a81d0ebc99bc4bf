/*
 * Checks how UI graphics look and react: colour fades, hit tests, shared materials, missing
 * sprites and the order of canvases. The tests build a small scene in code or from a JSON
 * template, advance it with runtime.Step, then read state back from the component or pixels from a
 * render target. The fixture supplies runtime, log, ui, Draw and Build. One test renders through a
 * real window instead of an offscreen target, and is skipped where none can be opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask2D.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::GameObject;
using render_test::Hex;
using render_test::Near;

class GraphicTest : public render_test::SceneFixture {
protected:
    // A 200 × 200 image at the centre of a canvas.
    engine::Image& CentredImage() {
        // The default canvas is 720 × 1640, so the centred image covers x 260 to 460 and y 720 to
        // 920. The raycast points and the pixel (360, 820) used below rest on these numbers.
        auto& root = GameObject::Create("ui");
        root.AddComponent<engine::Canvas>();
        auto& object = root.AddChild("image");
        object.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
        return object.AddComponent<engine::Image>();
    }
};

TEST_F(GraphicTest, CrossFadeTintsOverTimeAndMultipliesTheColour) {
    engine::Image& image = CentredImage();
    image.setColor(Hex("#FF8040"));
    runtime.Step();
    // The fade moves the tint, not the image's own colour. From white towards 0.5 over 0.2 s, 0.1
    // s gives 0.75; the next 0.15 s overshoots the end, and the tint must stop exactly on the
    // target.
    image.CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.2f, true);
    runtime.Step(0.1f);
    EXPECT_NEAR(image.tint().r, 0.75f, 0.02f) << "half way";
    runtime.Step(0.15f);
    EXPECT_EQ(image.tint(), Color(0.5f, 0.5f, 0.5f, 1));
    // The drawn colour is the product of colour and tint: #FF8040 is about (1, 0.5, 0.25), and
    // half of that is (0.5, 0.25, 0.125).
    EXPECT_TRUE(Near(image.drawColor(), Color(0.5f, 0.25f, 0.125f), 2));

    // A duration of zero takes effect inside the call, so no Step follows. The last argument keeps
    // the target's alpha of 0.2 out of the tint, which stays at 1.
    image.CrossFadeColor(Color(1, 1, 1, 0.2f), 0, true, false);
    EXPECT_EQ(image.tint(), Color(1, 1, 1, 1)) << "at once, alpha left alone";

    // Fades in unscaled time go on while the game clock stands still.
    engine::Time::setTimeScale(0);
    // The third argument picks the clock: true ignores the time scale, so this fade finishes
    // although the scale is 0, while the one started with false below makes no progress.
    image.CrossFadeColor(Color::Black(), 0.1f, true);
    runtime.Step(0.2f);
    EXPECT_EQ(image.tint(), Color::Black());
    image.CrossFadeColor(Color::White(), 0.1f, false);
    runtime.Step(0.2f);
    EXPECT_EQ(image.tint(), Color::Black()) << "a scaled fade waits for the clock";
    // The time scale is set through a static call rather than on an object of this scene, so the
    // test puts it back itself.
    engine::Time::setTimeScale(1);
}

TEST_F(GraphicTest, RaycastStopsAtTheRectangleAndAtEnclosingMasks) {
    engine::Image& image = CentredImage();
    EXPECT_TRUE(image.Raycast({360, 820}));
    // One unit inside the corner at (260, 720); the next point is one unit outside the left edge.
    EXPECT_TRUE(image.Raycast({261, 721}));
    EXPECT_FALSE(image.Raycast({259, 820}));

    auto& child = image.gameObject().AddChild("child");
    auto& wide = child.AddComponent<engine::RectTransform>();
    // Centred on its parent, the child spans x 60 to 660 and y 795 to 845. So x = 100 is on the
    // child but outside the parent's 260 to 460, while x = 300 is inside both.
    wide.sizeDelta = {600, 50};
    auto& inner = child.AddComponent<engine::Image>();
    EXPECT_TRUE(inner.Raycast({100, 820})) << "no mask: the whole child";
    auto& mask = image.gameObject().AddComponent<engine::RectMask2D>();
    EXPECT_FALSE(inner.Raycast({100, 820})) << "outside the mask above it";
    EXPECT_TRUE(inner.Raycast({300, 820}));
    // A disabled mask no longer limits hits, so the point refused above is accepted again without
    // a Step in between.
    mask.setEnabled(false);
    EXPECT_TRUE(inner.Raycast({100, 820}));
}

TEST_F(GraphicTest, MaterialsAreSharedAndAMissingOneFailsTheTemplate) {
    const engine::Material* grey = engine::Material::Load("Material/sprShader");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->grey());
    // Compares pointers: a second load of the same path must return the same object, which the
    // image built from the template below then shares too.
    EXPECT_EQ(engine::Material::Load("Material/sprShader"), grey);

    auto image =
        Build(R"({ "components": [ { "type": "Image", "material": "Material/sprShader" } ] })");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetComponent<engine::Image>()->material(), grey);

    // An unknown material makes the whole build return nothing rather than an image without a
    // material, and the log names the path. A direct Load of it gives null.
    EXPECT_FALSE(
        Build(R"({ "components": [ { "type": "Image", "material": "Material/none" } ] })"));
    EXPECT_TRUE(log.contains("Material/none"));
    EXPECT_EQ(engine::Material::Load("Material/none"), nullptr);
    // A value that does not parse as a colour fails the build in the same way, with the key named
    // in the log.
    EXPECT_FALSE(Build(R"({ "components": [ { "type": "Image", "color": "red" } ] })"));
    EXPECT_TRUE(log.contains("\"color\""));
}

TEST_F(GraphicTest, AMissingSpriteIsLoggedOnceAndDrawsItsRectangle) {
    engine::Image& image = CentredImage();
    image.setSprite("UI/tests/no-such-image");
    image.setColor(Hex("#30C0C0"));
    runtime.Step();
    engine::OffscreenTarget target(720, 1640);
    // Drawn twice on purpose: the error count below must still be 1, so the failed lookup may not
    // be reported on each frame.
    Draw(target);
    Draw(target);
    EXPECT_TRUE(Near(target.PixelAt(360, 820), Hex("#30C0C0")));
    int mentions = 0;
    // Counts only error entries that name this sprite, so other messages cannot disturb the
    // result.
    for (const auto& line : log.messages(engine::LogType::Error))
        mentions += line.find("UI/tests/no-such-image") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(GraphicTest, WindowDrawsThroughTheSamePathOnTheDummyDriver) {
    auto window = engine::Window::Open("Shudu test", engine::Canvas::kDefaultReference);
    if (!window)
        GTEST_SKIP() << "no SDL video driver here";
    engine::Image& image = CentredImage();
    image.setColor(Hex("#20A060"));
    runtime.Step();
    const engine::Vector2 size = window->drawableSize();
    ASSERT_GT(size.x, 0);
    ui.Render(window->renderer());
    // The window is sized to the canvas's shape, so the centre is the image.
    SDL_Rect centre{static_cast<int>(size.x / 2), static_cast<int>(size.y / 2), 1, 1};
    Uint8 pixel[4] = {};
    // Read before Present, because SDL leaves the back buffer undefined once it has been
    // presented. RGBA32 fixes the byte order as r, g, b, a on any machine, and the pitch of 4 is
    // one pixel's row.
    ASSERT_EQ(
        SDL_RenderReadPixels(window->renderer().sdl(), &centre, SDL_PIXELFORMAT_RGBA32, pixel, 4),
        0)
        << SDL_GetError();
    EXPECT_TRUE(Near(Color::FromRGBA8(pixel[0], pixel[1], pixel[2]), Hex("#20A060")));
    window->Present();
    const engine::Vector2 px = window->ToPixels({10, 20});
    EXPECT_GT(px.x, 0);
}

}  // namespace

namespace {

TEST_F(GraphicTest, CanvasesDrawBySortingOrderThenActiveSceneBeforeKeptScene) {
    // Makes a canvas whose root carries the image itself, so the colour fills the whole canvas and
    // the centre pixel tells which canvas was drawn last.
    auto fullCanvas = [](const char* name, const char* color, int order) -> engine::Canvas& {
        auto& root = GameObject::Create(name);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sortingOrder = order;
        root.AddComponent<engine::Image>().setColor(Hex(color));
        return canvas;
    };
    engine::Canvas& popup = fullCanvas("popup", "#E02020", 5);
    engine::Canvas& kept = fullCanvas("kept", "#2040E0", 0);
    engine::DontDestroyOnLoad(kept.gameObject());
    runtime.Step();
    // A tenth of the canvas in each direction, so (36, 82) is its centre.
    engine::OffscreenTarget target(72, 164);
    Draw(target);
    EXPECT_TRUE(Near(target.PixelAt(36, 82), Hex("#E02020"))) << "the higher order is in front";
    // Both orders are now 0, so the scene decides: the popup in the active scene is drawn first
    // and the kept canvas covers it.
    popup.sortingOrder = 0;
    Draw(target);
    EXPECT_TRUE(Near(target.PixelAt(36, 82), Hex("#2040E0"))) << "ties: kept scene after";
    kept.setEnabled(false);
    Draw(target);
    EXPECT_TRUE(Near(target.PixelAt(36, 82), Hex("#E02020"))) << "a disabled canvas draws nothing";
}

}  // namespace
