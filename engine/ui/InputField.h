#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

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
// Enter or losing the selection ends the edit with onEndEdit. A read-only
// field can be selected but takes no text. The `placeholder` shows while the
// field is empty. While editing, the field takes every key but Escape, so
// typing does not reach screens listening to keys, and a caret blinks after
// the text (drawn in the text's colour, on a child of the text object),
// solid again for a moment after every change.
//
// Template fields: those of Selectable, "text", "characterLimit",
// "readOnly", "textComponent": path to a Text, "placeholder": path to a
// Graphic, "onValueChanged", "onEndEdit": bindings or lists.
class InputField final : public Selectable, public ISubmitHandler, public ITextInputHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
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
    void PlaceCaret();

    std::string text_;
    std::string composition_;
    bool focused_ = false;
    Ref<Image> caret_;
    float caretSince_ = 0;  // unscaled time the caret last turned solid
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace engine
