/*
 * Builds object trees from JSON templates and checks the hierarchy, field values, references,
 * bound operations and wake-up order that come out. Components report Awake and OnEnable to a
 * journal reached through the fixture, so wake order is compared as a list and an empty journal
 * means nothing woke. Failures run through one parameterised test: each case names a broken
 * template and the file, object and reason that must appear in the first logged error. A failed
 * build must also leave the scene's root count and the journal as they were.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TemplateTest : public EngineTest {};

TEST_F(TemplateTest, InstantiateBuildsANestedTemplateAsAnUnparentedRoot) {
    GameObject* panel = engine::Instantiate("prefabs/tests/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->scene(), &engine().activeScene());
    EXPECT_EQ(panel->name(), "Panel");

    // Paths are slash-separated and relative to the object asked, so the panel's own name is not
    // part of them.
    GameObject* ok = panel->FindChild("content/ok");
    ASSERT_NE(ok, nullptr) << "the placed template takes the name given beside it";
    EXPECT_NE(ok->GetComponent<Receiver>(), nullptr);
    EXPECT_NE(ok->FindChild("label"), nullptr);
    EXPECT_NE(ok->FindChild("extra"), nullptr) << "children beside the template are added";
    GameObject* hidden = panel->FindChild("content/hidden");
    ASSERT_NE(hidden, nullptr);
    // FindChild still reaches an inactive child; the null check above would fail otherwise.
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(TemplateTest, FieldsAndReferencesAreSetByName) {
    GameObject* panel = engine::Instantiate("prefabs/tests/Panel");
    ASSERT_NE(panel, nullptr);
    auto* holder = panel->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // These values come from the template file, and each field covers another kind: whole number,
    // float, bool, non-ASCII text and a list.
    EXPECT_EQ(holder->count, 3);
    EXPECT_FLOAT_EQ(holder->speed, 2.5f);
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->label, "提示");
    EXPECT_THAT(holder->list, ElementsAre(1, 2, 3));
    GameObject* label = panel->FindChild("content/ok/label");
    // Compared by address: the reference must point at the object inside this very instance, not
    // at an equal one elsewhere.
    EXPECT_EQ(holder->target.get(), label);
    EXPECT_EQ(holder->recorder.get(), label->GetComponent<Recorder>());
    EXPECT_TRUE(holder->targetSetAtAwake) << "Awake runs after references are resolved";

    // A second Holder sits on the root of the placed template, apart from the one on the panel, so
    // the two can show different labels and targets.
    auto* placed = panel->FindChild("content/ok")->GetComponent<Holder>();
    ASSERT_NE(placed, nullptr) << "components beside a template are added to its root";
    EXPECT_EQ(placed->label, "on the placed root");
    EXPECT_EQ(placed->target.get(), panel)
        << "paths start at the root of the file they are written in";

    auto* probe = panel->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr) << "other keys go to their registered handler";
    EXPECT_THAT(probe->size, ElementsAre(620.0f, 440.0f));
    EXPECT_EQ(probe->anchor, "center");
}

TEST_F(TemplateTest, BoundOperationsCallTheNamedMethodWhileTheTargetExists) {
    GameObject* panel = engine::Instantiate("prefabs/tests/Panel");
    ASSERT_NE(panel, nullptr);
    auto* holder = panel->GetComponent<Holder>();
    auto* receiver = panel->FindChild("content/ok")->GetComponent<Receiver>();
    ASSERT_TRUE(holder->onFire);
    // One call raises both counters, so the field carries two bound operations on the same
    // receiver.
    holder->onFire();
    EXPECT_EQ(receiver->confirms, 1);
    EXPECT_EQ(receiver->cancels, 1);

    engine::Destroy(receiver);
    holder->onFire();
    EXPECT_EQ(receiver->confirms, 1) << "a destroyed target is skipped";
}

TEST_F(TemplateTest, ComponentsOfTemplatesAwakeOnlyOnceLive) {
    GameObject* panel = engine::Instantiate("prefabs/tests/Panel");
    ASSERT_NE(panel, nullptr);
    // The order matters: the panel's component finishes Awake and OnEnable before the label below
    // it starts. The four entries are also the whole journal, so a wake-up from the copy under the
    // inactive object would make the match fail.
    EXPECT_THAT(journal(),
                ElementsAre("panel:Awake", "panel:OnEnable", "label:Awake", "label:OnEnable"))
        << "the inactive copy's label stays asleep";
}

TEST_F(TemplateTest, InstantiatingUnderAParentActivatesWithIt) {
    GameObject& holderObject = GameObject::Create("holder");
    // The parent is switched off before the button is built under it. That holds back the label's
    // Awake and OnEnable, so the journal stays empty until the parent is activated.
    holderObject.SetActive(false);
    const engine::Template* source = engine::Resources::LoadTemplate("prefabs/tests/Button");
    ASSERT_NE(source, nullptr);
    // This overload takes the template by reference and the parent by pointer, so the loaded
    // pointer has to be checked before it is dereferenced.
    GameObject* button = engine::Object::Instantiate(*source, &holderObject);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), &holderObject);
    EXPECT_TRUE(journal().empty());
    // Activating the parent wakes what was built below it, and Awake still comes before OnEnable
    // although both were delayed.
    holderObject.SetActive(true);
    EXPECT_THAT(journal(), ElementsAre("label:Awake", "label:OnEnable"));
}

TEST_F(TemplateTest, ParsedTemplatesAreCached) {
    const engine::Template* first = engine::Resources::LoadTemplate("prefabs/tests/Button");
    ASSERT_NE(first, nullptr);
    // The same pointer, not just equal content, shows that the second load did not parse again.
    EXPECT_EQ(engine::Resources::LoadTemplate("prefabs/tests/Button"), first);
    EXPECT_EQ(engine::Resources::LoadTemplate("prefabs/tests/NoSuchThing"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "a missing template is not an error by itself";
}

// One template that must fail to build, with the texts its error has to contain. The path is what
// gets instantiated; the file can be a different one when the fault lies in a nested template.
struct BrokenCase {
    const char* path;
    const char* file;    // the file the error is in
    const char* object;  // object path the error names; "" for file-level errors
    const char* reason;
};

// Combines the template fixture with the case parameter, so log, journal and engine are available
// to each broken case.
class BrokenTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplateTest, FailsWithAnErrorNamingFileAndObject) {
    const BrokenCase& c = GetParam();
    // Counted before the attempt, so a half-built root left in the scene shows up as a difference.
    const int rootsBefore = engine().activeScene().rootCount();
    EXPECT_EQ(engine::Instantiate(c.path), nullptr);
    EXPECT_EQ(engine().activeScene().rootCount(), rootsBefore) << "nothing of a failed build stays";
    EXPECT_TRUE(journal().empty()) << "nothing of a failed build wakes";

    const auto errors = log.messages(engine::LogType::Error);
    // Stops the test here when nothing was logged, because the checks below index the first error.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr(c.file));
    // The closing quote is part of the searched text, so the path must end where the case says.
    // For UnknownType the text is object "UnknownType/lab", which an error about
    // "UnknownType/label" would not satisfy.
    if (*c.object != '\0') {
        EXPECT_THAT(errors[0], HasSubstr(std::string("object \"") + c.object + "\""));
    }
    EXPECT_THAT(errors[0], HasSubstr(c.reason));
}

// Most cases fail in the file they load. NestedError differs: it loads one template but the error
// must name broken/UnknownType.json and the object there, while the reason tells where the outer
// template placed it. NotJson has no object path, as the file fails before there is any object to
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"prefabs/tests/broken/UnknownType", "UnknownType.json", "UnknownType/lab",
                   "unknown component type \"Txt\""},
        BrokenCase{"prefabs/tests/broken/UnknownKey", "UnknownKey.json", "UnknownKey/panel",
                   "unknown key \"rectt\""},
        BrokenCase{"prefabs/tests/broken/UnknownField", "UnknownField.json", "UnknownField",
                   "unknown field \"cuont\""},
        BrokenCase{"prefabs/tests/broken/WrongKind", "WrongKind.json", "WrongKind/a",
                   "field \"count\" must be a whole number"},
        BrokenCase{"prefabs/tests/broken/HugeWhole", "HugeWhole.json", "HugeWhole/a",
                   "field \"count\" must be a whole number"},
        BrokenCase{"prefabs/tests/broken/HugeFloat", "HugeFloat.json", "HugeFloat/a",
                   "field \"speed\" must be a number a float can hold"},
        BrokenCase{"prefabs/tests/broken/BadPath", "BadPath.json", "BadPath",
                   "no object at \"panel/missing\""},
        BrokenCase{"prefabs/tests/broken/MissingComponent", "MissingComponent.json",
                   "MissingComponent", "the object at \"panel\" has no Recorder"},
        BrokenCase{"prefabs/tests/broken/BadBinding", "BadBinding.json", "BadBinding",
                   "Receiver has no operation \"onExplode\""},
        BrokenCase{"prefabs/tests/broken/MissingNested", "MissingNested.json", "MissingNested/slot",
                   "template \"prefabs/tests/NoSuchTemplate\" not found"},
        BrokenCase{"prefabs/tests/broken/Cycle", "Cycle.json", "Cycle/again", "would place itself"},
        BrokenCase{
            "prefabs/tests/broken/NestedError", "broken/UnknownType.json", "UnknownType/lab",
            "placed at \"NestedError/slot\" of template \"prefabs/tests/broken/NestedError\""},
        BrokenCase{"prefabs/tests/broken/NotJson", "NotJson.json", "", "not valid JSON"}));

}  // namespace
}  // namespace engine_test
