/*
 * A text field edited at its end only: typed characters are appended and Backspace removes the
 * last one. `focused_` gates the editing, and only Focus and EndEdit change it. After Awake,
 * changes to the text pass through Assign, which refreshes the label before it notifies, while
 * unfinished IME text waits in `composition_`, shown but not stored. LateUpdate settles the
 * label's alignment first and then places the caret by it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Seconds of one blink (shown, then hidden for as long); canvas units.
constexpr float kCaretBlink = 1.0f;
constexpr float kCaretWidth = 3;
constexpr float kCaretGap = 2;

// The first byte carries the length and the top bits, each later byte six more bits. U+00E9
// becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. The range of `c` is not checked here.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Covers line breaks and tabs as well, so neither gets into the stored text through printable.
bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Well-formed UTF-8 of the printable characters of `text`, at most `limit`
// characters (no limit when limit < 0).
std::string printable(std::string_view text, int limit) {
    std::string out;
    int count = 0;
    for (std::size_t pos = 0; pos < text.size() && (limit < 0 || count < limit);) {
        const char32_t c = Utf8::Next(text, pos);
        // Dropped characters do not use up the limit: "a", tab, "bc" with a limit of 2 gives "ab".
        // A replacement character is dropped whether it stands for malformed bytes or was in the
        // text itself.
        if (isControl(c) || c == Utf8::kReplacement)
            continue;
        appendUtf8(out, c);
        ++count;
    }
    return out;
}

// Counts code points, the same unit printable counts its limit in.
int characterCount(std::string_view text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        Utf8::Next(text, pos);
    return count;
}

void removeLastCharacter(std::string& text) {
    if (text.empty())
        return;
    std::size_t end = text.size() - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so no half character is
    // left. For bytes 61 C3 A9, `end` goes from 2 to 1 and "a" remains. An accent stored as its
    // own code point goes separately from its letter.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
}

// Template actions take no argument, so the wrapper drops the text the event passes.
void bindText(FieldReader& fields, std::string_view key, Event<const std::string&>& event) {
    std::function<void()> bound;
    if (fields.ReadAction(key, bound))
        event.AddListener([bound = std::move(bound)](const std::string&) { bound(); });
}

}  // namespace

void InputField::Deserialize(FieldReader& fields) {
    Selectable::Deserialize(fields);
    std::string initial;
    // Not cut here, because the limit is read only afterwards; Awake applies it.
    if (fields.Read("text", initial))
        text_ = printable(initial, -1);
    if (fields.Read("characterLimit", characterLimit) && characterLimit < 0)
        fields.Fail("field \"characterLimit\" must not be negative");
    fields.Read("readOnly", readOnly);
    fields.ReadRef("textComponent", textComponent);
    fields.ReadRef("placeholder", placeholder);
    fields.ReadRef("submitButton", submitButton);
    bindText(fields, "onValueChanged", onValueChanged_);
    bindText(fields, "onEndEdit", onEndEdit_);
}

void InputField::Awake() {
    Selectable::Awake();
    // A limit of 0 means none in this class, while printable expects a negative number for that.
    text_ = printable(text_, characterLimit > 0 ? characterLimit : -1);
    // Remembered before the first Refresh, because ScrollText overrides the label's own alignment
    // and needs this to restore it.
    if (const Text* label = textComponent.get())
        alignment_ = label->alignment();
    ClipText();
    MakeCaret();
    Refresh();
}

double InputField::SecondsUntilDue() const {
    if (!focused_ || readOnly || caret_.get() == nullptr)
        return kNotDue;
    // The caret changes every half blink, so the next update is due at the next change: 0.7 s
    // after caretSince_ the phase is 0.2, and 0.3 s remain.
    const double half = kCaretBlink / 2;
    const double phase = std::fmod(static_cast<double>(Time::unscaledTime() - caretSince_), half);
    return std::max(half - phase, 0.0);
}

void InputField::LateUpdate() {
    // Must come first: PlaceCaret reads the alignment that ScrollText may change.
    ScrollText();
    PlaceCaret();
}

void InputField::ClipText() {
    Text* label = textComponent.get();
    if (label != nullptr && label->GetComponent<RectMask2D>() == nullptr)
        label->gameObject().AddComponent<RectMask2D>();
}

// Beside the text, not below it: the text's clip would cut a caret that
// stands just past its end.
void InputField::MakeCaret() {
    if (textComponent.get() == nullptr)
        return;
    GameObject& object = GameObject::Create("caret");
    object.SetParent(&gameObject());
    object.AddComponent<RectTransform>();
    Image& image = object.AddComponent<Image>();
    image.setRaycastTarget(false);
    // Hidden until PlaceCaret finds the field focused and has a position for it.
    image.setEnabled(false);
    caret_ = Ref<Image>(image);
}

void InputField::ScrollText() {
    Text* label = textComponent.get();
    if (label == nullptr)
        return;
    // While editing, text too long for the label is aligned right so that its end, where typing
    // happens, stays in view. Once the focus goes or the text fits, the remembered alignment
    // returns.
    const bool overflows = label->cut();
    TextAnchor shown = alignment_;
    if (focused_ && overflows) {
        // The same row of the anchor grid, at its right end.
        const int row = static_cast<int>(alignment_) / 3;
        // Anchors are numbered three to a row: 4 lies in row 1 and becomes 5.
        shown = static_cast<TextAnchor>(row * 3 + 2);
    }
    if (label->alignment() != shown)
        label->setAlignment(shown);
}

// After the shown text, where the label's alignment puts its end; at most
// just past the label's rectangle.
void InputField::PlaceCaret() {
    Image* caret = caret_.get();
    Text* label = textComponent.get();
    if (caret == nullptr || label == nullptr)
        return;
    // Shown in the first half of each blink. Refresh restarts the blink, so the caret stays lit
    // while the player types.
    caret->setEnabled(focused_ && !readOnly &&
                      std::fmod(Time::unscaledTime() - caretSince_, kCaretBlink) < kCaretBlink / 2);
    if (!caret->enabled())
        return;
    const std::vector<TextLine>& lines = label->lines();
    const float width = lines.empty() ? 0 : lines.back().width;
    const Rect box = label->rectTransform()->WorldRect();
    const float lineHeight = label->lineHeight();
    const float shownWidth = std::min(width, box.width);
    // The free width is shared out by the alignment factor. With the box from 100, 200 wide, a
    // text of 60 and a factor of 0.5, the end is at 100 + 140 * 0.5 + 60 = 230. Text wider than
    // the box counts as the box's width.
    const float textEnd = box.xMin() +
                          (box.width - shownWidth) * TextAnchors::Horizontal(label->alignment()) +
                          shownWidth;
    // Measured down from the top edge: a factor of 0 puts the line at the top of the box, 1 at the
    // bottom.
    const float lineMiddle = box.yMax() -
                             (box.height - lineHeight) * TextAnchors::Vertical(label->alignment()) -
                             lineHeight / 2;
    RectTransform& rect = *caret->rectTransform();
    // With both anchors on one point, sizeDelta is the caret's plain size, whatever the size of
    // the field.
    rect.SetAnchors({0.5f, 0.5f});
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {kCaretWidth, lineHeight * 0.8f};
    rect.setPosition({textEnd + kCaretGap + kCaretWidth / 2, lineMiddle});
    caret->setColor(label->color());
}

void InputField::OnDisable() {
    // The listeners may be going away with this field: no onEndEdit here.
    EndEdit(false);
    Selectable::OnDisable();
}

void InputField::SetText(std::string_view text) {
    Assign(printable(text, characterLimit > 0 ? characterLimit : -1), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(printable(text, characterLimit > 0 ? characterLimit : -1), false);
}

// Expects text already filtered by printable. Setting the same text again does nothing and raises
// no event. Listeners run last, when the label already shows the new value.
void InputField::Assign(std::string text, bool notify) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Refresh();
    if (notify)
        onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    // The composition counts as shown text, so the placeholder hides as soon as the IME starts,
    // though text_ may still be empty.
    const std::string shown = composition_.empty() ? text_ : text_ + composition_;
    if (Text* label = textComponent.get())
        label->setText(shown);
    if (Graphic* hint = placeholder.get())
        hint->setEnabled(shown.empty());
    ScrollText();
    caretSince_ = Time::unscaledTime();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable())
        return;
    EventSystem* events = EventSystem::current();
    // Selecting another object brings the focus through OnSelect. A field that is already
    // selected, or a scene without an event system, takes it directly.
    if (events != nullptr && events->currentSelectedGameObject() != &gameObject())
        events->SetSelectedGameObject(&gameObject());
    else
        Focus();
}

void InputField::DeactivateInputField() {
    EndEdit(true);
}

// A press may arrive both as a pointer event and as a selection; the second call changes nothing.
// A read-only field gets the focus but does not ask for platform text input.
void InputField::Focus() {
    if (focused_)
        return;
    focused_ = true;
    caretSince_ = Time::unscaledTime();
    if (!readOnly) {
        const RectTransform* rect = GetComponent<RectTransform>();
        Input::SetTextInputActive(true, rect != nullptr ? rect->ScreenRect() : Rect{});
    }
}

void InputField::EndEdit(bool notify) {
    if (!focused_)
        return;
    // Cleared before Refresh so that ScrollText gives the label its own alignment back. The guard
    // above also keeps onEndEdit to one call per edit: after Enter, a later deselect finds nothing
    // to end.
    focused_ = false;
    // Unfinished IME text is discarded, not committed.
    composition_.clear();
    Input::SetTextInputActive(false);
    Refresh();
    if (notify)
        onEndEdit_.Invoke(text_);
}

// A press on the field that is still selected after an edit edits again.
void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        Focus();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    if (IsInteractable())
        Focus();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    EndEdit(true);
    Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData&) {
    if (IsActive() && IsInteractable())
        Focus();
}

// While focused, every key but Escape and Tab returns true, even one that does nothing here, such
// as a letter, whose text arrives through OnTextInput.
bool InputField::OnKeyDown(KeyCode key) {
    // Escape is the back key's; Tab takes the focus on to the next control.
    if (!focused_ || key == KeyCode::Escape || key == KeyCode::Tab)
        return false;
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) {
        // Ends the edit first, so onEndEdit listeners have the final text before the submit button
        // acts.
        EndEdit(true);
        Submit();
        return true;
    }
    // With a composition in progress the stored text is left alone, as Backspace then edits the
    // IME's own text.
    if (key == KeyCode::Backspace && !readOnly && composition_.empty()) {
        std::string shorter = text_;
        removeLastCharacter(shorter);
        Assign(std::move(shorter), true);
    }
    return true;
}

// Enter on the form's submit button, so it does what that button does.
void InputField::Submit() {
    Selectable* button = submitButton.get();
    if (button == nullptr)
        return;
    BaseEventData submit;
    // Goes to the button's object only, not to its ancestors, and does nothing when that object is
    // inactive or has no enabled handler.
    ExecuteEvents::Execute<ISubmitHandler>(&button->gameObject(),
                                           [&](ISubmitHandler& h) { h.OnSubmit(submit); });
}

void InputField::OnTextInput(std::string_view text) {
    if (!focused_ || readOnly)
        return;
    composition_.clear();
    // With a limit of 10 and 8 characters stored, room is 2 and "abc" adds "ab".
    const int room = characterLimit > 0 ? characterLimit - characterCount(text_) : -1;
    // Has to return here: a negative room, possible when the limit was lowered after the text was
    // set, would mean "no limit" to printable.
    if (characterLimit > 0 && room <= 0) {
        Refresh();
        return;
    }
    Assign(text_ + printable(text, room), true);
    // Assign returns early when nothing printable was added, yet the cleared composition must
    // still leave the label.
    Refresh();
}

void InputField::OnTextComposition(std::string_view text, int) {
    if (!focused_ || readOnly)
        return;
    // May run past characterLimit while shown; the limit is applied when the text is committed.
    composition_ = printable(text, -1);
    Refresh();
}

}  // namespace engine
