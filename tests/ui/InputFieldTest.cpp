/*
 * Drives the gallery's text field with clicks, keys, committed text and compositions, then checks
 * its value, its events, its label and its caret. The fixture listens to the field from the start
 * of each test, so changes and finished edits are recorded in the order they came. Input passes
 * through the engine's queue and is handled in a frame, and text reaches the field only after a
 * click has opened an edit. The label can differ from the value, as it also shows a composition in
 * progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;

class InputFieldTest : public ui_test::GalleryTest {
protected:
    void SetUp() override {
        // The base loads the scene, so it has to run first: without it field() finds no object and
        // throws.
        GalleryTest::SetUp();
        field().onValueChanged().AddListener([this](const std::string& t) { values.push_back(t); });
        field().onEndEdit().AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    engine::InputField& field() { return component<engine::InputField>("input"); }
    void compose(const std::string& text) {
        // Queued input has no effect until a frame handles it, hence the step that follows.
        engine::Input::Enqueue(InputEvent::Composition(text, 0));
        runtime.Step();
    }
    // The field's caret, when it is drawn.
    const engine::Image* caret(std::string_view field = "input") {
        // A missing object, a missing image and a disabled image all give nullptr, so the dark
        // half of a blink looks the same as no caret. Tests that need the difference have to
        // choose their frame.
        const engine::GameObject* object =
            engine::HeadlessDriver::Find(std::string(field) + "/caret");
        const engine::Image* image =
            object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
        return image != nullptr && image->enabled() ? image : nullptr;
    }
    std::vector<std::string> values;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsTheFieldSelectedAndKeepsTheLimit) {
    driver.Type("ABC");
    EXPECT_EQ(field().text(), "") << "not editing yet";

    driver.Click("input");
    EXPECT_TRUE(field().isFocused());
    EXPECT_TRUE(engine::Input::textInputActive()) << "the window starts the IME";
    // 11 characters in 17 bytes of UTF-8. The limit of 8 keeps the three Chinese ones and five
    // more.
    driver.Type("邀请码ABCD1234");
    EXPECT_EQ(field().text(), "邀请码ABCD1") << "8 characters, not bytes";
    EXPECT_EQ(textAt("input/text"), "邀请码ABCD1");
    EXPECT_FALSE(component<engine::Text>("input/placeholder").enabled());

    // Six presses take 1, D, C, B, A and the third Chinese character, leaving 8 - 6 = 2.
    driver.Key(KeyCode::Backspace);
    driver.Key(KeyCode::Backspace);
    driver.Key(KeyCode::Backspace);
    driver.Key(KeyCode::Backspace);
    driver.Key(KeyCode::Backspace);
    driver.Key(KeyCode::Backspace);
    EXPECT_EQ(field().text(), "邀请") << "a Chinese character goes whole";
    // The first report already holds the whole accepted text: one typed string is one change, not
    // one per character.
    EXPECT_EQ(values.front(), "邀请码ABCD1");
    EXPECT_EQ(values.back(), "邀请");
}

TEST_F(InputFieldTest, TheCompositionShowsUntilCommitted) {
    driver.Click("input");
    compose("yao");
    EXPECT_EQ(textAt("input/text"), "yao");
    EXPECT_EQ(field().text(), "");
    EXPECT_TRUE(values.empty()) << "text in progress is no value";
    // The committed character replaces the composition instead of following it.
    driver.Type("邀");
    EXPECT_EQ(field().text(), "邀");
    EXPECT_EQ(field().compositionString(), "");
    EXPECT_EQ(textAt("input/text"), "邀");
}

TEST_F(InputFieldTest, EnterOrLeavingEndsTheEditOnce) {
    driver.Click("input");
    driver.Type("AB12");
    driver.Key(KeyCode::Return);
    EXPECT_FALSE(field().isFocused());
    EXPECT_FALSE(engine::Input::textInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{"AB12"});
    // The Return that ends the edit must not click a button as well.
    EXPECT_EQ(count("counters/clicks"), 0);

    // The second edit changes nothing and ends by a click elsewhere, yet it is reported too, with
    // the same text.
    driver.Click("input");
    driver.Click("swatch");
    EXPECT_EQ(ended, (std::vector<std::string>{"AB12", "AB12"}));
    // No edit is open by now, so another click outside adds no report.
    driver.Click("swatch");
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, WhileEditingKeysStayInTheField) {
    std::vector<KeyCode> keys;
    engine::EventSystem::current()->onKey().AddListener([&](KeyCode k) { keys.push_back(k); });
    driver.Click("input");
    driver.Key(KeyCode::Alpha5);
    EXPECT_TRUE(keys.empty());
    driver.Key(KeyCode::Return);
    driver.Key(KeyCode::Alpha5);
    // Only the key pressed after the edit arrives; the Return that closed it stays with the field.
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Alpha5});
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFieldsTakeNoText) {
    driver.Click("readonly");
    driver.Type("改");
    driver.Key(KeyCode::Backspace);
    EXPECT_EQ(component<engine::InputField>("readonly").text(), "只读文本");
    EXPECT_FALSE(engine::Input::textInputActive());

    // Without interaction the click opens no edit, so the typed text has nowhere to go.
    field().setInteractable(false);
    driver.Click("input");
    driver.Type("X");
    EXPECT_EQ(field().text(), "");
}

TEST_F(InputFieldTest, WhileEditingACaretBlinksAfterTheText) {
    EXPECT_EQ(caret(), nullptr) << "no caret before editing";
    driver.Click("input");
    driver.Type("AB");
    ASSERT_NE(caret(), nullptr);
    auto& label = component<engine::Text>("input/text");
    const engine::Rect text = label.WorldRect();
    const float afterAB = caret()->WorldRect().center().x;
    EXPECT_GT(afterAB, text.xMin() + label.lines().back().width) << "after the text";
    EXPECT_LT(afterAB, text.xMin() + label.lines().back().width + 8);
    EXPECT_NEAR(caret()->WorldRect().center().y, text.center().y, 1) << "on the text's line";
    EXPECT_EQ(caret()->color(), label.color());

    runtime.StepFrames(36);  // 0.6 s: the blink's dark half
    EXPECT_EQ(caret(), nullptr);
    // Typing in the dark half shows that a change restarts the blink.
    driver.Type("邀");
    ASSERT_NE(caret(), nullptr) << "solid again after a change";
    EXPECT_GT(caret()->WorldRect().center().x, afterAB + 20) << "it moved on with the text";
    runtime.StepFrames(60);
    EXPECT_NE(caret(), nullptr) << "and blinks on";

    driver.Key(KeyCode::Return);
    // The same wait left the caret lit during the edit, so nullptr here means it is gone and not
    // merely dark.
    runtime.StepFrames(60);
    EXPECT_EQ(caret(), nullptr) << "gone with the edit";
    driver.Click("readonly");
    EXPECT_EQ(caret("readonly"), nullptr) << "a read-only field shows none";
}

TEST_F(InputFieldTest, TooLongATextShowsItsEndWhileEditingWithTheCaretInView) {
    // Without the limit all 40 characters stay, enough to overflow the field.
    field().characterLimit = 0;
    driver.Click("input");
    driver.Type("0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ");
    auto& label = component<engine::Text>("input/text");
    const engine::Rect text = label.WorldRect();
    const engine::Rect box = component<engine::RectTransform>("input").WorldRect();
    ASSERT_TRUE(label.cut()) << "the text must be too long for the test";
    EXPECT_TRUE(label.lines().back().width <= text.width + 0.5f) << "cut, not drawn past the box";
    ASSERT_FALSE(label.lines().empty());
    ASSERT_NE(caret(), nullptr);
    const engine::Rect at = caret()->WorldRect();
    EXPECT_GT(at.xMin(), text.xMax() - 1) << "after the shown end";
    EXPECT_LT(at.xMax(), box.xMax()) << "inside the field";

    // The remaining 39 characters still overflow, so the shown end must stay at the right edge and
    // the caret with it.
    driver.Key(KeyCode::Backspace);
    ASSERT_NE(caret(), nullptr);
    EXPECT_NEAR(caret()->WorldRect().center().x, at.center().x, 0.5f)
        << "still at the end: the text scrolls, the caret stays";

    driver.Key(KeyCode::Return);
    EXPECT_EQ(label.alignment(), engine::TextAnchor::MiddleLeft) << "its start shows again";
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenBytesAreDropped) {
    driver.Click("input");
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // \xff escape.
    driver.Type(
        std::string("A\nB\x01\xff"
                    "C"));
    EXPECT_EQ(field().text(), "ABC");
    // Text set by code meets the same limit of 8 as typed text.
    field().SetText("0123456789");
    EXPECT_EQ(field().text(), "01234567");
}

}  // namespace
