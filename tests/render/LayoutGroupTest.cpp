/*
 * Checks where the grid and horizontal layout groups put their children. Most tests describe a
 * group in JSON, build it through Group, call ApplyLayout by hand and compare the children's
 * rectangles with worked-out positions, measured from the group's top left with y down. The last
 * test instead builds its objects in code and lets runtime.Step run the layout, which covers the
 * automatic path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

// The fixture owns one built group at a time in built_. A further call to Group replaces it and
// destroys the one before, so finish with a returned reference before building the next.
class LayoutGroupTest : public render_test::SceneFixture {
protected:
    // A group object at the canvas centre with `count` children of 100 × 50.
    GameObject& Group(const std::string& components, int count, const char* size) {
        // The components and size arguments are pasted in as raw JSON, so they must be valid
        // there: size as "[340, 100]", components as one or more objects separated by commas.
        std::string children;
        for (int i = 0; i < count; ++i) {
            children += (i ? "," : "") + std::string(R"({ "name": "c)") + std::to_string(i) +
                        R"(", "rect": { "size": [100, 50] } })";
        }
        const std::string json = R"({ "name": "group", "rect": { "size": )" + std::string(size) +
                                 R"( }, "components": [ )" + components + R"( ], "children": [ )" +
                                 children + " ] }";
        built_ = Build(json.c_str());
        // Throws because a fatal gtest assertion cannot be used in a function that returns a
        // value; the exception fails the test and shows the JSON that was refused.
        if (!built_)
            throw std::runtime_error("group did not build: " + json);
        return *built_;
    }

    // The child's rectangle from the group's top left, y down.
    static Rect FromTopLeft(const GameObject& group, int index) {
        const Rect g = RectTransform::WorldRectOf(group);
        const Rect c = RectTransform::WorldRectOf(*group.GetChild(index));
        // World rectangles have y up, so the distance down from the top is the difference of the
        // two upper edges. A child whose upper edge is 72 below the group's gets y = 72.
        return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    }

    static void ExpectAt(const GameObject& group, int index, Rect expected) {
        const Rect r = FromTopLeft(group, index);
        const std::string what = "child " + std::to_string(index);
        EXPECT_NEAR(r.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(r.y, expected.y, 1e-3) << what;
        EXPECT_NEAR(r.width, expected.width, 1e-3) << what;
        EXPECT_NEAR(r.height, expected.height, 1e-3) << what;
    }

    std::unique_ptr<GameObject> built_;
};

TEST_F(LayoutGroupTest, GridOfNineColumnsFillsRowsFromTheUpperLeft) {
    GameObject& board = Group(R"({ "type": "GridLayoutGroup", "cellSize": [70, 70],
        "spacing": [2, 2], "constraint": "fixedColumnCount", "constraintCount": 9 })",
                              81, "[646, 646]");
    // Nine cells of 70 with eight gaps of 2 make exactly 646. Child i sits in column i % 9 and row
    // i / 9 at a pitch of 72, so child 40 is at row 4, column 4, which is (288, 288).
    board.GetComponent<engine::GridLayoutGroup>()->ApplyLayout();
    ExpectAt(board, 0, {0, 0, 70, 70});
    ExpectAt(board, 8, {8 * 72, 0, 70, 70});
    ExpectAt(board, 9, {0, 72, 70, 70});
    ExpectAt(board, 40, {4 * 72, 4 * 72, 70, 70});
    ExpectAt(board, 80, {8 * 72, 8 * 72, 70, 70});
}

TEST_F(LayoutGroupTest, GridCornerAxisAlignmentAndFlexibleColumns) {
    GameObject& lower = Group(R"({ "type": "GridLayoutGroup", "cellSize": [100, 100],
        "startCorner": "LowerLeft", "constraint": "fixedColumnCount", "constraintCount": 2 })",
                              4, "[200, 200]");
    lower.GetComponent<engine::GridLayoutGroup>()->ApplyLayout();
    // Rows fill upwards from the lower left: the first child is in the bottom row at y = 100, and
    // the third starts the row above it.
    ExpectAt(lower, 0, {0, 100, 100, 100});
    ExpectAt(lower, 2, {0, 0, 100, 100});

    GameObject& vertical = Group(R"({ "type": "GridLayoutGroup", "cellSize": [100, 100],
        "startAxis": "vertical", "constraint": "fixedRowCount", "constraintCount": 2 })",
                                 4, "[200, 200]");
    vertical.GetComponent<engine::GridLayoutGroup>()->ApplyLayout();
    // With a vertical start axis the children run down a column first, so the second is below the
    // first and the third opens the next column.
    ExpectAt(vertical, 1, {0, 100, 100, 100});
    ExpectAt(vertical, 2, {100, 0, 100, 100});

    // 300 wide holds two 100-wide columns 10 apart; the block is centred.
    GameObject& flexible = Group(R"({ "type": "GridLayoutGroup", "cellSize": [100, 100],
        "spacing": [10, 10], "childAlignment": "MiddleCenter" })",
                                 3, "[300, 400]");
    auto* grid = flexible.GetComponent<engine::GridLayoutGroup>();
    // Three columns would need 3 × 100 + 2 × 10 = 320, more than the 300 there is, so two fit.
    EXPECT_EQ(grid->ShapeFor(3, {300, 400}).columns, 2);
    grid->ApplyLayout();
    // Two columns and two rows make a block of 210 × 210. Centring leaves (300 - 210) / 2 = 45 at
    // the left and (400 - 210) / 2 = 95 at the top. The lone child of the second row keeps the
    // block's left edge and is not centred by itself.
    ExpectAt(flexible, 0, {45, 95, 100, 100});
    ExpectAt(flexible, 2, {45, 205, 100, 100});
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsTheContentWithItsRows) {
    GameObject& content = Group(R"({ "type": "GridLayoutGroup", "cellSize": [100, 100],
        "spacing": [10, 10], "padding": [0, 0, 20, 20], "constraint": "fixedColumnCount",
        "constraintCount": 5 }, { "type": "ContentSizeFitter", "verticalFit": "preferred" })",
                                30, "[540, 0]");
    content.GetComponent<engine::GridLayoutGroup>()->ApplyLayout();
    // The group starts with height 0, so the height comes from the fitter: 30 children in 5
    // columns are 6 rows, and 20 + 600 + 50 + 20 = 690. The last child is in row 5, column 4.
    EXPECT_NEAR(RectTransform::WorldRectOf(content).height, 20 + 6 * 100 + 5 * 10 + 20, 1e-3);
    ExpectAt(content, 29, {4 * 110, 20 + 5 * 110, 100, 100});
}

// One setting of the row: fields is JSON that follows the spacing key, and first and second are
// the expected places of children 0 and 1, from the group's top left.
struct RowCase {
    const char* name;
    const char* fields;
    Rect first, second;
};

TEST_F(LayoutGroupTest, HorizontalRowPlacesSizesAndSpreads) {
    // Three children of 100 with two gaps of 10 take 320 of the 340, leaving 20. That is left at
    // the end, halved when centred (10), or shared as 20 / 3 for each child. With controlled
    // widths each child becomes (340 - 20) / 3 wide. In the padded case only 330 is usable, so the
    // share is 10 / 3 and the second child starts at 5 + 100 + 10 / 3 + 10.
    const RowCase cases[] = {
        {"own sizes from the left",
         R"("childForceExpandWidth": false, "childAlignment": "MiddleLeft")",
         {0, 25, 100, 50},
         {110, 25, 100, 50}},
        {"own sizes centred",
         R"("childForceExpandWidth": false, "childAlignment": "MiddleCenter")",
         {10, 25, 100, 50},
         {120, 25, 100, 50}},
        {"controlled widths share the row",
         R"("childControlWidth": true)",
         {0, 0, 320.0f / 3, 50},
         {320.0f / 3 + 10, 0, 320.0f / 3, 50}},
        {"controlled heights fill it",
         R"("childControlHeight": true, "padding": [5, 5, 10, 10])",
         {5, 10, 100, 80},
         {5 + 100 + 10 + 20.0f / 3 - 10.0f / 3, 10, 100, 80}},
        {"free width spread as room",
         R"("childAlignment": "UpperLeft")",
         {0, 0, 100, 50},
         {110 + 20.0f / 3, 0, 100, 50}},
    };
    for (const RowCase& c : cases) {
        // ExpectAt reports only the child's index, so the trace adds which case failed.
        SCOPED_TRACE(c.name);
        GameObject& row = Group(
            std::string(R"({ "type": "HorizontalLayoutGroup", "spacing": 10, )") + c.fields + " }",
            3, "[340, 100]");
        row.GetComponent<engine::HorizontalLayoutGroup>()->ApplyLayout();
        ExpectAt(row, 0, c.first);
        ExpectAt(row, 1, c.second);
    }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlaceAndLateUpdateLaysOutNewOnes) {
    auto& root = GameObject::Create("ui");
    root.AddComponent<engine::Canvas>();
    auto& row = root.AddChild("row");
    row.AddComponent<RectTransform>().sizeDelta = {340, 100};
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    // Without this the 20 units left over would be spread between the children and the round
    // positions below would not hold.
    group.childForceExpandWidth = false;
    group.spacing = 10;
    for (int i = 0; i < 3; ++i)
        row.AddChild("c" + std::to_string(i)).AddComponent<RectTransform>().sizeDelta = {100, 50};
    // The inactive child keeps its index, so child 1 is still "c1", but it takes neither width nor
    // spacing: "c1" moves to 0 and "c2" to 110.
    row.GetChild(0)->SetActive(false);
    runtime.Step();
    ExpectAt(row, 1, {0, 0, 100, 50});
    ExpectAt(row, 2, {110, 0, 100, 50});
    row.GetChild(0)->SetActive(true);
    // No ApplyLayout here: the Step alone has to notice the reactivated child, which pushes "c2"
    // to 2 × 110 = 220.
    runtime.Step();
    ExpectAt(row, 2, {220, 0, 100, 50});
}

}  // namespace
