// Hit testing, pointer events, selection and keys of the EventSystem, with
// input queued as the window queues it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::KeyCode;

// Writes every pointer event it gets, with the click count of clicks.
class PointerProbe : public engine::MonoBehaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    // Must be set before the first event arrives, since write() uses it without a null check;
    // EventSystemTest::probe() does so right after adding the component.
    std::vector<std::string>* journal = nullptr;
    void OnPointerEnter(engine::PointerEventData&) override { write("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { write("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { write("up"); }
    void OnPointerClick(engine::PointerEventData& e) override {
        write("click" + std::to_string(e.clickCount));
    }

private:
    // Entries have the form object:event, such as "a:down" or "a:click2", so several probes can
    // share one journal and their relative order is kept.
    void write(const std::string& what) { journal->push_back(gameObject().name() + ":" + what); }
};

class EventSystemTest : public ui_test::GalleryTest {
protected:
    engine::EventSystem& events() { return *engine::EventSystem::current(); }

    // A square of `size` at the canvas centre (offset by `pos`), with an image.
    GameObject& square(GameObject& parent, const std::string& name, engine::Vector2 pos,
                       float size) {
        GameObject& o = parent.AddChild(name);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = pos;
        rect.sizeDelta = {size, size};
        // The image is the graphic a raycast can hit; the tests switch it off, or its raycast
        // flag, to let the pointer through.
        o.AddComponent<engine::Image>();
        return o;
    }
    PointerProbe& probe(GameObject& o) {
        auto& p = o.AddComponent<PointerProbe>();
        p.journal = &journal;
        return p;
    }
    engine::Vector2 centre(const GameObject& o) { return driver.ScreenCentre(o); }

    std::vector<std::string> journal;
};

// Along x, back covers -100 to 100, front 0 to 100 and child -80 to -20. The centre of front (50)
// is therefore over back but not child, and the centre of child (-50) is over back but not front,
// so each point tests one ordering rule.
TEST_F(EventSystemTest, TheTopmostGraphicInDrawingOrderIsHit) {
    GameObject& root = object("Gallery");
    GameObject& back = square(root, "back", {0, 0}, 200);
    GameObject& front = square(root, "front", {50, 0}, 100);
    GameObject& child = square(back, "child", {-50, 0}, 60);
    const engine::Vector2 onFront = centre(front);
    const engine::Vector2 onChild = centre(child);

    EXPECT_EQ(events().RaycastTop(onFront), &front) << "a later sibling is in front";
    EXPECT_EQ(events().RaycastTop(onChild), &child) << "a child is in front of its parent";

    std::vector<GameObject*> all;
    events().RaycastAll(onFront, all);
    EXPECT_EQ(all, (std::vector<GameObject*>{&front, &back, &root})) << "front to back";

    // The flag is set back to true before the image is disabled, so each of the two ways to let
    // the pointer through is tested alone.
    front.GetComponent<engine::Image>()->setRaycastTarget(false);
    EXPECT_EQ(events().RaycastTop(onFront), &back) << "not a raycast target: it lets through";
    front.GetComponent<engine::Image>()->setRaycastTarget(true);
    front.GetComponent<engine::Image>()->setEnabled(false);
    EXPECT_EQ(events().RaycastTop(onFront), &back) << "a disabled graphic lets through";
    // Only the parent is deactivated, yet the point over child now falls to the root: a child of
    // an inactive object is not hit either.
    back.SetActive(false);
    EXPECT_EQ(events().RaycastTop(onChild), &root) << "inactive objects are not hit";
}

// Hit testing must respect the scroll view's mask: a cell that exists and has a position, but lies
// outside the view, may not take the pointer from what is visibly there.
TEST_F(EventSystemTest, MaskedPartsAreNotHitAndBarsHitNothing) {
    GameObject& hidden = object("scroll/content/cell14");
    EXPECT_EQ(events().RaycastTop(centre(hidden)), &object("Gallery"))
        << "a cell below the view is masked: the background is hit";
    GameObject& shown = object("scroll/content/cell1");
    EXPECT_EQ(events().RaycastTop(centre(shown)), &shown);
    EXPECT_EQ(events().RaycastTop({-5, 100}), nullptr) << "outside the canvas";
}

// All seven events are queued before a single Step, so this also shows that one frame handles them
// one by one in queue order, and not just the last pointer state. The second press starts on b and
// ends over a: b gets its exit, a its enter, and the up goes to b, the object that was pressed.
TEST_F(EventSystemTest, PointerEventsGoToTheHandlerUnderThePointerInOrder) {
    GameObject& root = object("Gallery");
    GameObject& a = square(root, "a", {-150, 0}, 100);
    GameObject& b = square(root, "b", {150, 0}, 100);
    probe(a);
    probe(b);

    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerMove, centre(a)));
    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerDown, centre(a)));
    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerUp, centre(a)));
    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerMove, centre(b)));
    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerDown, centre(b)));
    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerMove, centre(a)));
    engine::Input::Enqueue(InputEvent::Pointer(InputEvent::Kind::PointerUp, centre(a)));
    runtime.Step();

    EXPECT_EQ(journal, (std::vector<std::string>{
                           "a:enter", "a:down", "a:click1", "a:up",  // click before up
                           "a:exit", "b:enter", "b:down", "b:exit", "a:enter",
                           "b:up"  // released elsewhere: no click, the up still goes to b
                       }));
}

// The count goes up only while the same object is clicked again soon enough. The second click on a
// gives 2; the click on b starts at 1 and also breaks a's run, so a is back at 1. That run would
// reach 2 with the last click, but the 0.4 s pause is longer than the window, so it is 1 again.
TEST_F(EventSystemTest, ClickCountsPressesOfOneObjectWithinTheWindow) {
    GameObject& a = square(object("Gallery"), "a", {0, 0}, 100);
    GameObject& b = square(object("Gallery"), "b", {200, 0}, 100);
    probe(a);
    probe(b);
    driver.Click(a);
    driver.Click(a);
    driver.Click(b);
    driver.Click(a);
    runtime.RunFor(0.4f);
    driver.Click(a);
    std::vector<std::string> clicks;
    // The journal also holds enter, exit, down and up entries; only the click lines carry a count.
    for (const std::string& line : journal) {
        if (line.find(":click") != std::string::npos)
            clicks.push_back(line);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"a:click1", "a:click2", "b:click1", "a:click1",
                                                "a:click1"}));
}

TEST_F(EventSystemTest, APressSelectsControlsAndClearsTheSelectionElsewhere) {
    // A control is selected first, and this is checked, so that the null after the next click
    // shows a selection being cleared and not one that was never made.
    driver.Click("toggles/easy");
    EXPECT_EQ(events().currentSelectedGameObject(), &object("toggles/easy"));
    driver.Click("btn_disabled");
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr)
        << "a non-interactable control does not take the selection";
    driver.Click("btn_ok");
    driver.Click("swatch");
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

// Escape is sent as two separate events with a frame after each, to tell the press from the
// release. The two together add one entry to the key list, and onBack fires once, in the frame of
// the release.
TEST_F(EventSystemTest, KeysRaiseKeyEventsAndEscapeReleasedIsTheBackKey) {
    std::vector<KeyCode> keys;
    int backs = 0;
    // Both listeners refer to locals of this test, so they must not be raised after its body has
    // ended.
    events().onKey().AddListener([&](KeyCode k) { keys.push_back(k); });
    events().onBack().AddListener([&] { ++backs; });

    driver.Key(KeyCode::Alpha7);
    driver.Key(KeyCode::Keypad3);
    driver.Key(KeyCode::LeftArrow);
    engine::Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Escape));
    runtime.Step();
    EXPECT_EQ(backs, 0) << "the back key acts on release";
    engine::Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyUp, KeyCode::Escape));
    runtime.Step();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Alpha7, KeyCode::Keypad3, KeyCode::LeftArrow,
                                          KeyCode::Escape}));
    // The digit comes out the same for keypad keys as for the number row, so a listener need not
    // tell them apart.
    EXPECT_EQ(engine::DigitOf(keys[1]), 3);
}

// The first Enter finds no selection and leaves the counter at 0. After btn_ok is selected from
// code, without a pointer, Return and KeypadEnter each submit once, which makes 2.
TEST_F(EventSystemTest, EnterSubmitsToTheSelectedObjectOnly) {
    driver.Key(KeyCode::Return);
    EXPECT_EQ(count("counters/clicks"), 0) << "nothing selected";
    events().SetSelectedGameObject(&object("btn_ok"));
    driver.Key(KeyCode::Return);
    driver.Key(KeyCode::KeypadEnter);
    EXPECT_EQ(count("counters/clicks"), 2);
}

// Runs without the gallery fixture, on a runtime of its own. Input's state is static and outlives
// that runtime, so it is reset at the start and again at the end to keep keys from leaking between
// tests.
TEST(InputTest, AFramesInputIsWhatWasQueuedBeforeItsFirstLook) {
    // Declared before the runtime, so it is destroyed after it and still exists while the runtime
    // shuts down.
    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
    engine::Input::Reset();
    engine::Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Space));
    runtime.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Space));
    // This frame's input has already been looked at, so the release must wait: Space still reads
    // as held and GetKeyUp stays false until the next Step.
    engine::Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyUp, KeyCode::Space));
    EXPECT_TRUE(engine::Input::GetKey(KeyCode::Space)) << "queued during the frame: next frame";
    EXPECT_FALSE(engine::Input::GetKeyUp(KeyCode::Space));
    runtime.Step();
    EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(engine::Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::Space));
    // Space is up at this point, so a plain KeyDown would count as a press; only the repeat flag,
    // the last argument, keeps GetKeyDown false.
    engine::Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Space, true));
    runtime.Step();
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::Space)) << "a repeat is no new press";
    engine::Input::Reset();
}

// Names are aliases as well as key names: "back" means Escape, and "ENTER" means Return. "None", a
// key that is not known and the empty name give no key instead of a default one.
TEST(KeyCodeTest, ScriptNamesReadInAnyCase) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    for (const Case& c :
         {Case{"Escape", KeyCode::Escape}, Case{"back", KeyCode::Escape},
          Case{"ENTER", KeyCode::Return}, Case{"7", KeyCode::Alpha7},
          Case{"keypad0", KeyCode::Keypad0}, Case{"Up", KeyCode::UpArrow},
          Case{"None", std::nullopt}, Case{"F13", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(engine::KeyCodeFromName(c.name), c.key) << c.name;
    }
    // The way back gives the script name, "Enter", and not the enumerator's name.
    EXPECT_EQ(engine::KeyCodeName(KeyCode::Return), "Enter");
}

}  // namespace
