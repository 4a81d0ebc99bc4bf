// Frames drawn only when their picture changed: a frame whose recording
// equals the one shown draws nothing; every kind of change draws, only
// where it can show, and leaves the kept picture equal to a whole redraw.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/RetainedFrame.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::GameObject;
using engine::OffscreenTarget;
using engine::RetainedFrame;
using render_test::Hex;

// Path of the material that the "material" case below loads and puts on Canvas/plain.
constexpr const char* kGrey = "Material/sprShader";

// Grows an object over a few frames, as the board's hint digit shrinks.
class Grower final : public engine::MonoBehaviour {
public:
    // Takes one step in each of the next `frames` frames and then ends. The factors multiply, so
    // five steps leave the object about 1.28 times its starting size (1.05 to the fifth power).
    engine::Routine Grow(int frames) {
        auto* rect = GetComponent<engine::RectTransform>();
        for (int i = 0; i < frames; ++i) {
            // Waiting comes before scaling, so starting the routine changes nothing by itself and
            // each resumption makes exactly one visible change. The routine test counts draws on
            // that basis.
            co_await engine::NextFrame{};
            rect->localScale = rect->localScale * 1.05f;
        }
    }
};

// Drives a RetainedFrame over the Pixels scene and checks two things after a change: whether the
// frame was drawn, and whether the kept pixels equal those of a full render. The tests reach scene
// objects by path through the small accessors below, so those paths must match the scene's object
// names.
class RetainedFrameTest : public render_test::SceneFixture {
protected:
    // The base SetUp registers the UI component types, which has to happen before Load reads a
    // scene that uses them.
    void SetUp() override {
        SceneFixture::SetUp();
        Load("tests/render/Pixels");
    }

    // One frame of the window's loop: step, record, draw what changed.
    bool Frame(RetainedFrame& retained, OffscreenTarget& target) {
        // The order matters: Step runs LateUpdate, where layout groups place their children, so
        // Record sees settled rectangles. Update then compares that recording with the one shown
        // and returns whether it drew. Passing false means no full redraw is forced.
        runtime.Step();
        ui.Record(target.renderer());
        return retained.Update(false);
    }

    // Pixels where the kept picture and a whole redraw differ.
    int DiffersFromWhole(const OffscreenTarget& kept) {
        // The reference picture goes to a fresh target of the same size, so nothing kept from
        // earlier frames can reach it and the pixels of `kept` stay untouched.
        OffscreenTarget whole(kept.width(), kept.height());
        ui.Render(whole.renderer());
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                // Compared exactly, not with Near's tolerance: one stale or slightly different
                // pixel counts.
                if (!(kept.PixelAt(x, y) == whole.PixelAt(x, y)))
                    ++differing;
            }
        }
        return differing;
    }

    // The path must name an active object that carries an Image. Object throws when nothing is
    // found there.
    engine::Image& ImageAt(const char* path) { return *Object(path).GetComponent<engine::Image>(); }
    engine::RectTransform& RectAt(const char* path) {
        return *Object(path).GetComponent<engine::RectTransform>();
    }
    // The canvas's hidden full-screen image (Find sees active objects only).
    GameObject& Hidden() {
        // Goes through the canvas's children by index, which reaches inactive ones too. Only
        // direct children are looked at, and the first match wins.
        GameObject& canvas = Object("Canvas");
        for (int i = 0; i < canvas.childCount(); ++i) {
            if (canvas.GetChild(i)->name() == "hidden")
                return *canvas.GetChild(i);
        }
        throw std::runtime_error("no hidden child");
    }
    engine::Text& TextAt(const char* path) { return *Object(path).GetComponent<engine::Text>(); }
};

TEST_F(RetainedFrameTest, AFrameThatChangesNothingDrawsNothing) {
    OffscreenTarget target(360, 820);
    RetainedFrame retained(target.renderer());
    // With no mode asked for, this target's picture is kept in place, so the target itself holds
    // the pixels that DiffersFromWhole reads.
    ASSERT_EQ(retained.keeping(), RetainedFrame::Keeping::InPlace);
    EXPECT_TRUE(Frame(retained, target)) << "the first frame draws everything";
    EXPECT_EQ(retained.damage().area(), 360LL * 820);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(Frame(retained, target)) << "frame " << i;
    // Setting what is already there is no change either.
    TextAt("Canvas/label").setText(TextAt("Canvas/label").text());
    // The setters get the values already in force, and the hidden image is already inactive. None
    // of this may count as a change.
    ImageAt("Canvas/rounded").setColor(ImageAt("Canvas/rounded").color());
    Hidden().SetActive(false);
    EXPECT_FALSE(Frame(retained, target));
    // Of the 32 frames run here (the first, thirty idle ones and the one after the setters), only
    // the first was an update.
    EXPECT_EQ(retained.updates(), 1u);
    EXPECT_EQ(DiffersFromWhole(target), 0);
}

TEST_F(RetainedFrameTest, EveryKindOfChangeDrawsOnceWhereItShowsAndMatchesAWholeRedraw) {
    // One entry of the table: a label for failure messages, the action that alters the scene, and
    // whether the damage has to stay small.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool local;  // damages less than the whole output
    };
    // The changes pile up in one scene and are never undone, so their order matters: "deactivated
    // again" relies on "activated" before it, and the rounded image stays off from "deactivated"
    // onwards. The hidden image covers the full screen, so toggling it is not marked local.
    const std::vector<Change> changes = {
        {"text set", [&] { TextAt("Canvas/label").setText("困难：第3关"); }, true},
        {"colour", [&] { ImageAt("Canvas/rounded").setColor(Hex("#E04040")); }, true},
        {"outline", [&] { ImageAt("Canvas/ring").outlineWidth = 3; }, true},
        {"material", [&] { ImageAt("Canvas/plain").setMaterial(engine::Material::Load(kGrey)); },
         true},
        {"deactivated", [&] { Object("Canvas/rounded").SetActive(false); }, true},
        {"activated", [&] { Hidden().SetActive(true); }, false},
        {"deactivated again", [&] { Hidden().SetActive(false); }, false},
        {"layout moved", [&] { RectAt("Canvas/greyed").anchoredPosition.y -= 40; }, true},
        {"layout resized", [&] { RectAt("Canvas/ring").sizeDelta.x += 30; }, true},
        {"over a sprite",
         [&] {
             // Moves the ring on top of another picture, so the redrawn area must also show
             // correctly what lies beneath and around it.
             RectAt("Canvas/ring").anchoredPosition = {-60, 300};
         },
         true},
        {"mask off",
         [&] { Object("Canvas/viewport").GetComponent<engine::RectMask2D>()->setEnabled(false); },
         true},
        {"tint fade ended",
         [&] { ImageAt("Canvas/plain").CrossFadeColor(Hex("#808080"), 0, true); }, true},
    };
    OffscreenTarget target(360, 820);
    RetainedFrame retained(target.renderer());
    // Uses up the first, full draw, so that the damage measured in the loop comes from each change
    // alone.
    ASSERT_TRUE(Frame(retained, target));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        ASSERT_TRUE(Frame(retained, target));
        if (change.local) {
            // A quarter of the output is 295,200 / 4 = 73,800 pixels. A full redraw in answer to a
            // local change would fail here.
            EXPECT_LT(retained.damage().area(), 360LL * 820 / 4);
        }
        // A second frame without a new change must draw nothing, which shows that the new
        // recording has become the one compared against.
        EXPECT_FALSE(Frame(retained, target)) << "drawn once";
        EXPECT_EQ(DiffersFromWhole(target), 0);
    }
}

TEST_F(RetainedFrameTest, ARoutineOrAFadeDrawsEveryFrameWhileItAnimatesThenStops) {
    OffscreenTarget target(360, 820);
    RetainedFrame retained(target.renderer());
    ASSERT_TRUE(Frame(retained, target));

    auto& grower = Object("Canvas/rounded").AddComponent<Grower>();
    // Five steps within twelve frames leave seven frames with nothing to draw, so a routine that
    // kept causing draws after its end would push the count past five.
    grower.StartCoroutine(grower.Grow(5));
    int drawn = 0;
    for (int i = 0; i < 12; ++i)
        drawn += Frame(retained, target) ? 1 : 0;
    EXPECT_EQ(drawn, 5) << "one draw for each step of the routine";
    EXPECT_EQ(DiffersFromWhole(target), 0);

    // At 60 frames a second, 0.25 s is 15 frames, and the upper bound of 16 leaves one to spare.
    // The loop's 30 frames last twice as long as the fade, so its end is covered too.
    ImageAt("Canvas/rounded").CrossFadeColor(Hex("#2060F0"), 0.25f, true);
    drawn = 0;
    for (int i = 0; i < 30; ++i)
        drawn += Frame(retained, target) ? 1 : 0;
    EXPECT_GE(drawn, 5);
    EXPECT_LE(drawn, 16) << "a quarter-second fade at 60 frames a second, then nothing";
    EXPECT_FALSE(Frame(retained, target));
    EXPECT_EQ(DiffersFromWhole(target), 0);
}

TEST_F(RetainedFrameTest, KeptInATextureTheCopiedPictureIsTheSame) {
    OffscreenTarget target(360, 820);
    RetainedFrame retained(target.renderer(), RetainedFrame::Keeping::InTexture);
    // The picture lives in a separate texture here, so the target receives it only through
    // CopyToOutput. The copy is made even when Update drew nothing.
    const auto show = [&] {
        const bool drawn = Frame(retained, target);
        retained.CopyToOutput();
        return drawn;
    };
    ASSERT_TRUE(show());
    TextAt("Canvas/label").setText("简单：第1关");
    // The hidden image is already inactive, so the label's new text is the only real change in
    // this frame.
    Hidden().SetActive(false);
    ASSERT_TRUE(show());
    EXPECT_FALSE(show());
    EXPECT_EQ(retained.keeping(), RetainedFrame::Keeping::InTexture);
    EXPECT_EQ(DiffersFromWhole(target), 0);
}

TEST_F(RetainedFrameTest, AskedForEverythingOrResizedItDrawsTheWholeFrame) {
    OffscreenTarget small(300, 600);
    RetainedFrame retained(small.renderer());
    ASSERT_TRUE(Frame(retained, small));
    EXPECT_FALSE(Frame(retained, small));
    // Stepped and recorded by hand because Frame passes false to Update. Nothing has changed since
    // the last frame, so the draw can only come from the true argument, and its damage is the full
    // 300 × 600 = 180,000 pixels.
    runtime.Step();
    ui.Record(small.renderer());
    EXPECT_TRUE(retained.Update(true));
    EXPECT_EQ(retained.damage().area(), 300LL * 600);
}

// The window's own path, on SDL's dummy video driver: an unchanged frame is
// neither drawn nor presented.
TEST_F(RetainedFrameTest, TheWindowPresentsOnlyFramesThatChanged) {
    auto window = engine::Window::Open("Shudu test", engine::Canvas::kDefaultReference);
    if (!window)
        GTEST_SKIP() << "no SDL video driver here";
    // The counterpart of Frame for a real window: PresentChanges takes the place of Update and
    // returns whether the frame was shown. `exposed` asks for a full draw even if the recording is
    // unchanged.
    const auto frame = [&](bool exposed) {
        runtime.Step();
        ui.Record(window->renderer());
        return window->PresentChanges(exposed);
    };
    EXPECT_TRUE(frame(false));
    EXPECT_FALSE(frame(false));
    EXPECT_FALSE(frame(false));
    TextAt("Canvas/label").setText("经典：第13关");
    EXPECT_TRUE(frame(false));
    // Measured against the drawable size and not the size asked for at opening, since damage is
    // counted in output pixels.
    EXPECT_LT(window->retained().damage().area(),
              static_cast<long long>(window->drawableSize().x * window->drawableSize().y) / 4);
    EXPECT_FALSE(frame(false));
    EXPECT_TRUE(frame(true)) << "exposed: drawn whole";
    EXPECT_EQ(window->retained().damage().area(),
              static_cast<long long>(window->drawableSize().x * window->drawableSize().y));
}

TEST(DamageRegionTest, RectanglesThatMeetMergeAndTooManyCollapseCheaply) {
    engine::DamageRegion region;
    region.Add({0, 0, 0, 10});
    EXPECT_TRUE(region.empty()) << "an empty rectangle is nothing";
    region.Add({0, 0, 10, 10});
    // The two squares touch at x = 10 without overlapping, and still become one rectangle of 20 ×
    // 10 = 200.
    region.Add({10, 0, 10, 10});  // shares an edge
    ASSERT_EQ(region.size(), 1u);
    EXPECT_EQ(region.area(), 200);
    region.Add({100, 100, 10, 10});
    EXPECT_EQ(region.size(), 2u);
    // Spans 5 to 105 on both axes, so it overlaps the 20 × 10 rectangle at the origin and the
    // square at 100. All three merge into their bounding box, 0 to 110 each way.
    region.Add({5, 5, 100, 100});  // reaches both
    ASSERT_EQ(region.size(), 1u);
    EXPECT_EQ(region.area(), 110LL * 110);

    region.Clear();
    // Twenty squares with gaps of 40 between them: none meet, so only the limit on the number of
    // rectangles can make them merge.
    for (int i = 0; i < 20; ++i)
        region.Add({i * 50, 0, 10, 10});
    EXPECT_EQ(region.size(), engine::DamageRegion::kMaxRects);
    long long covered = 0;
    for (const SDL_Rect& a : region) {
        // Because no two rectangles overlap, their plain sum counts each pixel once and must equal
        // area().
        covered += static_cast<long long>(a.w) * a.h;
        for (const SDL_Rect& b : region) {
            if (&a != &b) {
                EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << "rectangles never overlap";
            }
        }
    }
    EXPECT_EQ(covered, region.area());
    EXPECT_LT(region.area(), 1000LL * 10) << "merged neighbours, not one bounding box";
}

}  // namespace
