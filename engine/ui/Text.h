#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A label: UTF-8 text in the UI font (Chinese capable; characters it lacks
// come from a fallback face, see FontLibrary), placed in its
// rectangle by `alignment` and wrapped to the rectangle's width (Chinese
// between any characters, Latin at spaces). Lines are laid out in canvas
// units, so where lines break does not depend on the output size; glyphs are
// drawn at the real pixel size (font size × canvas scale) so they stay crisp.
// Lines and their texture are kept until the text, its size, spacing or
// width change.
//
// Template fields (besides Graphic's): "text", "fontSize" (canvas units),
// "alignment" (see TextAnchors::Parse), "lineSpacing" (1 = the font's line
// height), "wrap" (false keeps each line whole), "raycastTarget" defaults to
// false for labels.
class Text final : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);

    // Height of all lines at the current rectangle width, canvas units.
    float preferredHeight();
    // Width of the longest line when nothing wraps, canvas units.
    float preferredWidth();
    // The lines at the current rectangle width.
    const std::vector<TextLine>& lines();
    // Whether the text is cut with an ellipsis to fit the rectangle's width.
    bool cut();
    // Canvas units from one line's top to the next.
    float lineHeight();

    void Draw(Renderer& renderer, const UiDrawArgs& args) override;
    void Deserialize(FieldReader& fields) override;

private:
    void layout(float width);
    // Where the drawn block can reach, in output pixels, placed in `box`.
    Rect reach(const Rect& box, float scale) const;

    std::string text_;
    // What is drawn: text_, or, when it does not wrap, each line cut with an
    // ellipsis to the rectangle's width, so no texture is wider than its box.
    std::string shown_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool wrap_ = true;

    std::vector<TextLine> lines_;
    float laidOutWidth_ = -1;
    float lineHeight_ = 0;
    bool dirty_ = true;
    std::uint64_t version_ = 0;  // bumped whenever lines_ change; keys the drawn texture
};

}  // namespace engine
