#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FieldReader;
class Graphic;
class Image;
class Text;

// A one-line text field. Selecting it (a press, or Enter while it is
// selected) starts editing: the platform's text input and IME run, committed
// text is appended (control characters dropped, at most `characterLimit`
// characters when that is above 0), Backspace removes the last character, and
// the IME's text in progress is shown after the text until it is committed.
// Enter or losing the selection ends the edit with onEndEdit; Enter then also
// presses `submitButton` when the form has one (as Enter on that button
// would: only while it is on and interactable). A read-only field can be
// selected but takes no text. The `placeholder` shows while the field is
// empty. While editing, the field takes every key but Escape and Tab, so typing does
// not reach screens listening to keys, and a caret blinks after the text
// (drawn in the text's colour, beside the text object), solid again for a
// moment after every change.
//
// The text never draws outside its own rectangle: the field clips it there.
// Text too long for it shows its end while editing, so the caret stays in
// view, and its start otherwise.
//
// Template fields: those of Selectable, "text", "characterLimit",
// "readOnly", "textComponent": path to a Text, "placeholder": path to a
// Graphic, "submitButton": path to a Selectable, "onValueChanged",
// "onEndEdit": bindings or lists.
class InputField final : public Selectable, public ISubmitHandler, public ITextInputHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<Selectable> submitButton;
    int characterLimit = 0;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The IME's text in progress ("" when none).
    const std::string& compositionString() const { return composition_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) when one is under way.
    void DeactivateInputField();

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    bool OnKeyDown(KeyCode key) override;
    void OnTextInput(std::string_view text) override;
    void OnTextComposition(std::string_view text, int cursor) override;

    void Deserialize(FieldReader& fields) override;
    // While it edits, the caret's next blink.
    double SecondsUntilDue() const override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Focus();
    void EndEdit(bool notify);
    void Assign(std::string text, bool notify);
    void Refresh();
    void MakeCaret();
    void ClipText();
    // Shows the end of text too long for its rectangle while editing.
    void ScrollText();
    void PlaceCaret();
    void Submit();

    std::string text_;
    std::string composition_;
    bool focused_ = false;
    Ref<Image> caret_;
    TextAnchor alignment_ = TextAnchor::MiddleLeft;  // the text's own, when it fits
    float caretSince_ = 0;                           // unscaled time the caret last turned solid
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace engine
