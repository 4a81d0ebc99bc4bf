// The view utilities: typed child lookup, clearing children, float
// comparison and the grey-out of images.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "shell/OndrelExtern.h"
#include "shell/UIUtils.h"
#include "shell/Util.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::GameObject;

class OndrelExternTest : public ui_test::GalleryTest {};

// Find is used with component types and with GameObject itself. The latter must give the very
// object at the path, so the pointers are compared.
TEST_F(OndrelExternTest, FindGivesTheComponentAtAChildPath) {
    GameObject& root = object("Gallery");
    engine::Text* label = OndrelExtern::Find<engine::Text>(root, "btn_ok/label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "确定");
    EXPECT_EQ(OndrelExtern::Find<GameObject>(root, "scroll/content"), &object("scroll/content"));

    // The path is right here and just the Text is lacking. That gives null without a log entry, so
    // a caller can't rely on the log to notice a missing component.
    EXPECT_EQ(OndrelExtern::Find<engine::Text>(root, "swatch"), nullptr)
        << "an object without the component";
    EXPECT_FALSE(log.contains("OndrelExtern.Find"));
}

TEST_F(OndrelExternTest, FindWithAWrongPathLogsThePath) {
    EXPECT_EQ(OndrelExtern::Find<engine::Text>(object("Gallery"), "timebg/labShowTime"), nullptr);
    // The whole list is compared, which allows exactly one error and fixes its text, including the
    // two spaces before the path.
    EXPECT_EQ(log.messages(engine::LogType::Error),
              std::vector<std::string>{"OndrelExtern.Find==  timebg/labShowTime"});
    // The cast gives the null a type, so the pointer form of Find is called. A null root ends like
    // a wrong path: null is returned and the path logged.
    EXPECT_EQ(OndrelExtern::Find<engine::Text>(static_cast<GameObject*>(nullptr), "x"), nullptr);
    EXPECT_TRUE(log.contains("OndrelExtern.Find==  x"));
}

TEST_F(OndrelExternTest, DestroyAllChildrenTakesEveryChild) {
    GameObject& content = object("scroll/content");
    ASSERT_EQ(content.childCount(), 24);
    OndrelExtern::DestroyAllChildren(&content);
    // The count is read after a step, so the children need not be gone when the call returns.
    runtime.Step();
    EXPECT_EQ(content.childCount(), 0);
    OndrelExtern::DestroyAllChildren(nullptr);
}

TEST(UtilTest, FloatEqualAllowsLessThanATenThousandth) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The limit itself counts as different: 0 and 0.0001 are unequal, while a gap of 0.00009
    // passes in either argument order.
    for (const Case& c :
         {Case{1.0f, 1.00009f, true}, Case{1.0f, 1.0002f, false}, Case{1.00009f, 1.0f, true},
          Case{-2.5f, -2.5f, true}, Case{0.0f, 0.0001f, false}}) {
        EXPECT_EQ(Util::FloatEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST_F(OndrelExternTest, SetImgGaryGreysAndRestoresThroughTheSharedMaterial) {
    UIUtils::SetImgGary(nullptr, true);

    auto& image = component<engine::Image>("swatch");
    UIUtils::SetImgGary(&image, true);
    ASSERT_NE(UIUtils::GaryMaterial(), nullptr);
    EXPECT_EQ(image.material(), UIUtils::GaryMaterial());
    EXPECT_TRUE(image.material()->grey());
    EXPECT_EQ(UIUtils::GaryMaterial(), engine::Material::Load("Material/sprShader")) << "shared";

    // Switching the grey off leaves the image with no material at all.
    UIUtils::SetImgGary(&image, false);
    EXPECT_EQ(image.material(), nullptr);
}

}  // namespace
