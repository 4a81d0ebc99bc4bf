/*
 * Checks the tree of game objects: lookups by path and by component, moves between parents,
 * sibling order, and what references see once something is destroyed. The tests share a small tree
 * with one inactive branch, which separates searches that skip inactive objects from those that do
 * not. Destroying works in two steps that the tests rely on: lookups and references go empty at
 * once, while callbacks and the freeing of memory wait for the end of the frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;

class HierarchyTest : public EngineTest {
protected:
    // root
    //   panel
    //     ad (inactive)
    //       btn_ok
    //     normal
    HierarchyTest()
        : root(GameObject::Create("root")),
          panel(root.AddChild("panel")),
          ad(panel.AddChild("ad")),
          btnOk(ad.AddChild("btn_ok")),
          normal(panel.AddChild("normal")) {
        // Only ad itself is switched off; btn_ok keeps its own active flag and is inactive through
        // its parent.
        ad.SetActive(false);
    }

    // Members are initialised in this order, and each one is made from a parent declared above it,
    // so reordering them would use an unset reference.
    GameObject& root;
    GameObject& panel;
    GameObject& ad;
    GameObject& btnOk;
    GameObject& normal;
};

TEST_F(HierarchyTest, FindChildFollowsRelativePathsIncludingInactive) {
    EXPECT_EQ(root.FindChild("panel/ad/btn_ok"), &btnOk);
    EXPECT_EQ(panel.FindChild("ad/btn_ok"), &btnOk);
    EXPECT_EQ(root.FindChild(""), &root);
    EXPECT_EQ(root.FindChild("panel/missing/btn_ok"), nullptr);
    EXPECT_EQ(root.FindChild("btn_ok"), nullptr) << "only direct steps, no search";
    EXPECT_EQ(btnOk.path(), "root/panel/ad/btn_ok");
}

TEST_F(HierarchyTest, StaticFindSeesActiveObjectsOnly) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    // Without a leading slash a path may begin at any level, so "panel/normal" matches below root.
    // With one it must begin at a root object, so "/panel" finds nothing. The btn_ok queries fail
    // because ad is inactive.
    const Case cases[] = {
        {"normal", &normal},
        {"panel/normal", &normal},
        {"/root/panel", &panel},
        {"/panel", nullptr},
        {"btn_ok", nullptr},
        {"panel/ad/btn_ok", nullptr},
        {"root/panel/normal", &normal},
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;

    // Now the same name is found, which shows that activity and not the path kept it hidden.
    ad.SetActive(true);
    EXPECT_EQ(GameObject::Find("btn_ok"), &btnOk);
    engine::Destroy(normal);
    EXPECT_EQ(GameObject::Find("normal"), nullptr)
        << "destroyed objects are gone for lookups at once";
}

TEST_F(HierarchyTest, StaticFindCoversObjectsKeptAcrossLoads) {
    GameObject& kept = GameObject::Create("GameEngine");
    engine::DontDestroyOnLoad(kept);
    // The kept object moves to a scene of its own, so Find has to search that one besides the
    // active scene.
    EXPECT_EQ(kept.scene(), &engine().dontDestroyScene());
    EXPECT_EQ(GameObject::Find("GameEngine"), &kept);
}

TEST_F(HierarchyTest, SetParentMovesOwnershipAndActivation) {
    auto& rec = normal.AddComponent<Recorder>("normal");
    // Drops the Awake and OnEnable lines of the new component, leaving just what the move causes.
    journal().clear();

    // Going below an inactive parent disables the component during the call itself, without
    // waiting for a frame.
    normal.SetParent(&ad);
    EXPECT_EQ(normal.parent(), &ad);
    EXPECT_EQ(panel.childCount(), 1);
    EXPECT_FALSE(normal.activeInHierarchy());
    EXPECT_THAT(journal(), ElementsAre("normal:OnDisable"));

    normal.SetParent(nullptr);
    EXPECT_EQ(normal.parent(), nullptr);
    EXPECT_EQ(normal.scene(), &engine().activeScene());
    EXPECT_TRUE(rec.isActiveAndEnabled());
    // Without a parent, normal becomes a root object of the active scene, next to root.
    EXPECT_EQ(engine().activeScene().rootCount(), 2);
}

TEST_F(HierarchyTest, SetParentIntoOwnSubtreeIsRefused) {
    // btn_ok lies below panel, so this move would close a loop; it is logged and the tree stays as
    // it was.
    panel.SetParent(&btnOk);
    EXPECT_EQ(panel.parent(), &root);
    EXPECT_TRUE(log.contains("is inside"));
}

TEST_F(HierarchyTest, SiblingIndexReordersChildren) {
    // The children go from ad, normal, third to third, ad, normal, then with ad last to third,
    // normal, ad. Index 99 is past the end and is taken as the last place, giving normal, ad,
    // third.
    GameObject& third = panel.AddChild("third");
    third.SetSiblingIndex(0);
    EXPECT_EQ(panel.GetChild(0), &third);
    EXPECT_EQ(panel.GetChild(1), &ad);
    ad.SetAsLastSibling();
    EXPECT_EQ(panel.GetChild(2), &ad);
    EXPECT_EQ(ad.GetSiblingIndex(), 2);
    third.SetSiblingIndex(99);
    EXPECT_EQ(panel.GetChild(2), &third);
    EXPECT_EQ(panel.GetChild(3), nullptr);
    EXPECT_EQ(panel.GetChild(-1), nullptr);
}

TEST_F(HierarchyTest, ComponentLookupsInChildrenRespectActivity) {
    auto& onButton = btnOk.AddComponent<Recorder>("btn");
    auto& onNormal = normal.AddComponent<Recorder>("normal");
    // btn_ok comes first in tree order, but its branch is inactive, so the plain search passes
    // over it and only the one given true returns it.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &onNormal);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &onButton);
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(), ElementsAre(&onNormal));
    EXPECT_THAT(root.GetComponentsInChildren<Recorder>(true), ElementsAre(&onButton, &onNormal));
    // The upward search begins with the object itself and finds the component although the branch
    // is inactive.
    EXPECT_EQ(btnOk.GetComponentInParent<Recorder>(), &onButton);
    EXPECT_EQ(root.GetComponent<Holder>(), nullptr);
}

TEST_F(HierarchyTest, RefsReadEmptyFromTheDestroyCallOn) {
    auto& rec = btnOk.AddComponent<Recorder>("btn");
    Ref<GameObject> panelRef = panel;
    Ref<GameObject> buttonRef = btnOk;
    Ref<Recorder> recRef = rec;
    Ref<engine::MonoBehaviour> asBase = recRef;
    Ref<GameObject> rootRef = root;
    EXPECT_TRUE(asBase);
    EXPECT_EQ(asBase.get(), &rec);
    EXPECT_TRUE(recRef == &rec);

    engine::Destroy(panel);
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(buttonRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(panelRef == nullptr);
    EXPECT_TRUE(panelRef == Ref<GameObject>()) << "destroyed compares equal to null";
    // Access through a dead reference throws instead of reaching into the object, which is still
    // in memory at this point.
    EXPECT_THROW((void)recRef->tag, engine::MissingReferenceError);
    EXPECT_EQ(root.childCount(), 1) << "still in memory until the frame ends";

    // Taken before the frame ends, because panel is a dangling reference afterwards; the handle
    // outlives the object and shows that it is gone.
    const auto handle = panel.handle();
    frame();
    EXPECT_EQ(handle->object, nullptr) << "freed at the end of the frame";
    EXPECT_EQ(root.childCount(), 0);
}

TEST_F(HierarchyTest, DestroyedInUpdateGetsNoLaterCallbacksThatFrame) {
    auto& killer = root.AddComponent<Recorder>("killer");
    auto& victim = normal.AddComponent<Recorder>("victim");
    // Gets the Start calls out of the way, so the journal below holds one plain frame.
    frame();
    journal().clear();
    // The killer updates before the victim, so the victim loses both its Update and its LateUpdate
    // in this frame.
    killer.onUpdate = [&](Recorder&) { engine::Destroy(normal); };
    frame();
    EXPECT_THAT(journal(), ElementsAre("killer:Update", "killer:LateUpdate", "victim:OnDisable",
                                       "victim:OnDestroy"));
    (void)victim;
}

TEST_F(HierarchyTest, DestroyingAComponentKeepsItsObject) {
    auto& rec = normal.AddComponent<Recorder>("rec");
    Ref<Recorder> ref = rec;
    engine::Destroy(rec);
    EXPECT_EQ(normal.GetComponent<Recorder>(), nullptr);
    frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(normal.components().empty());
    EXPECT_EQ(GameObject::Find("root/panel/normal"), &normal);
    // There is no Start, because the component was destroyed before its first frame.
    EXPECT_THAT(journal(),
                ElementsAre("rec:Awake", "rec:OnEnable", "rec:OnDisable", "rec:OnDestroy"));
}

TEST_F(HierarchyTest, DontDestroyOnLoadIgnoresChildren) {
    engine::DontDestroyOnLoad(panel);
    EXPECT_EQ(panel.parent(), &root);
    EXPECT_EQ(root.scene(), &engine().activeScene());
    EXPECT_TRUE(log.contains("only works for root objects"));
}

}  // namespace
}  // namespace engine_test
