/*
 * Lays out and draws a UI label. The setters and the template reader store values and mark the
 * layout stale; the work waits until a size query or Draw calls layout, which rebuilds the shown
 * string, its lines and the line height together. These stay in canvas units, and Draw scales them
 * to output pixels. The queries read the rectangle's width themselves, while Draw uses the width
 * it is handed.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

TextHorizontal horizontalOf(TextAnchor anchor) {
    const float h = TextAnchors::Horizontal(anchor);
    // Anchors give 0, 0.5 or 1, so the cuts at 0.25 and 0.75 fall midway and avoid comparing
    // floats exactly.
    return h < 0.25f ? TextHorizontal::Left
                     : (h < 0.75f ? TextHorizontal::Center : TextHorizontal::Right);
}

TextVertical verticalOf(TextAnchor anchor) {
    const float v = TextAnchors::Vertical(anchor);
    return v < 0.25f ? TextVertical::Top
                     : (v < 0.75f ? TextVertical::Middle : TextVertical::Bottom);
}

}  // namespace

Text::Text() {
    setRaycastTarget(false);
}

void Text::setText(std::string_view text) {
    if (text == text_)
        return;
    text_.assign(text);
    dirty_ = true;
}

void Text::setFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 keeps the layout.
    size = std::max(size, 1);
    if (size == fontSize_)
        return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::setLineSpacing(float spacing) {
    if (spacing == lineSpacing_)
        return;
    lineSpacing_ = spacing;
    dirty_ = true;
}

void Text::setWrap(bool wrap) {
    if (wrap == wrap_)
        return;
    wrap_ = wrap;
    dirty_ = true;
}

void Text::Deserialize(FieldReader& fields) {
    Graphic::Deserialize(fields);
    std::string text;
    if (fields.Read("text", text))
        setText(text);
    int size = fontSize_;
    if (fields.Read("fontSize", size)) {
        // A template size of 0 or less fails the load instead of being clamped as in setFontSize,
        // and the fields below stay unread.
        if (size <= 0) {
            fields.Fail("field \"fontSize\" must be above 0");
            return;
        }
        setFontSize(size);
    }
    UiFields::Read(fields, "alignment", alignment_);
    float spacing = lineSpacing_;
    if (fields.Read("lineSpacing", spacing))
        setLineSpacing(spacing);
    bool wrap = wrap_;
    if (fields.Read("wrap", wrap))
        setWrap(wrap);
}

void Text::layout(float width) {
    // A wrap width of 0 means no wrapping.
    const float wrapWidth = wrap_ ? std::max(width, 0.0f) : 0.0f;
    // Both sides are clamped widths, so -5 and 0 share one layout. The initial -1 can never match.
    if (!dirty_ && std::max(width, 0.0f) == laidOutWidth_)
        return;
    dirty_ = false;
    laidOutWidth_ = std::max(width, 0.0f);
    // Draw passes this number with the instance ID, so each new layout counts as new content for
    // the renderer.
    ++version_;
    const GlyphFonts fonts = FontLibrary::Instance().Fonts(fontSize_);
    TTF_Font* font = fonts.primary();
    // A rectangle without width yet is laid out as one line, not as one
    // character a line.
    if (wrap_ || width <= 0)
        shown_ = text_;
    else
        shown_ =
            TextLayout::Ellipsize(fonts, text_, width, TextAnchors::Horizontal(alignment_) == 1.0f);
    TextLayout::Wrap(fonts, shown_, wrapWidth, lines_);
    const float skip = font != nullptr ? static_cast<float>(TTF_FontLineSkip(font))
                                       : static_cast<float>(fontSize_);
    lineHeight_ = skip * lineSpacing_;
}

const std::vector<TextLine>& Text::lines() {
    layout(RectTransform::PlacementOf(gameObject()).rect.width);
    return lines_;
}

float Text::lineHeight() {
    // Called for its side effect: lineHeight_ may be stale until the layout has run.
    lines();
    return lineHeight_;
}

float Text::preferredHeight() {
    return static_cast<float>(lines().size()) * lineHeight();
}

void Text::setAlignment(TextAnchor alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    // Which end an ellipsis keeps follows the alignment.
    dirty_ = true;
}

bool Text::cut() {
    lines();
    return shown_ != text_;
}

float Text::preferredWidth() {
    float widest = 0;
    std::vector<TextLine> unwrapped;
    // Measures the full text_ into a local list, so neither the rectangle nor an ellipsis affects
    // the result and the cached lines stay untouched. Nothing is cached here: every call measures
    // again.
    TextLayout::Wrap(FontLibrary::Instance().Fonts(fontSize_), text_, 0, unwrapped);
    for (const TextLine& line : unwrapped)
        widest = std::max(widest, line.width);
    return widest;
}

void Text::Draw(Renderer& renderer, const UiDrawArgs& args) {
    const float scale = args.pixelScale > 0 ? args.pixelScale : 1;
    // Must come before the visibility test, because reach measures lines_ and lineHeight_.
    layout(args.localRect.width);
    if (lines_.empty() || !renderer.Reaches(reach(args.screenRect, scale)))
        return;  // nothing, or out of sight: no texture looked up or made
    TextRequest request;
    request.cacheKey = GetInstanceID();
    request.version = version_;
    request.text = shown_;
    request.lines = &lines_;
    // Rounded to whole pixels and at least 1: size 28 at scale 1.5 gives 42, while size 1 at scale
    // 0.3 would otherwise round to 0.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    request.lineHeight = lineHeight_ * scale;
    request.horizontal = horizontalOf(alignment_);
    renderer.DrawText(request, args.screenRect, verticalOf(alignment_), drawColor());
}

// The block can overflow its rectangle (an unbroken line, more lines than
// fit): the rectangle and the block placed in it by the alignment, with a
// character's margin for glyphs drawn wider than measured.
Rect Text::reach(const Rect& box, float scale) const {
    float widest = 0;
    for (const TextLine& line : lines_)
        widest = std::max(widest, line.width);
    const float w = widest * scale;
    const float h = static_cast<float>(lines_.size()) * lineHeight_ * scale;
    // A block wider than the box makes the difference negative and spills by alignment. With a box
    // at x 100, width 200, and a centred block of 300, x is 50; a margin of 28 then gives a left
    // of 22 and a width of 356.
    const float x = box.x + (box.width - w) * TextAnchors::Horizontal(alignment_);
    const float y = box.y + (box.height - h) * TextAnchors::Vertical(alignment_);
    const float margin = static_cast<float>(fontSize_) * scale;
    const float left = std::min(box.x, x) - margin;
    const float top = std::min(box.y, y) - margin;
    return {left, top, std::max(box.xMax(), x + w) + margin - left,
            std::max(box.yMax(), y + h) + margin - top};
}

}  // namespace engine
