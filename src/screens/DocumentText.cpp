/*
 * Turns a packaged text into a column of labels inside a scroll content. Load reads the resource
 * and trims its end; Show then turns the stored backslash-n pairs into line breaks, cuts the text
 * into parts and gives the first to the existing label. AddPart places a further label below the
 * previous one for every other part, so a label's height has to be final before the next is
 * placed. FitContent runs last, when the lowest edge is known.
 */
#include "screens/DocumentText.h"

#include <algorithm>
#include <optional>

#include "diagnostics/VKLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kMissingDocument = "文档暂时无法显示，请稍后再试。";

// Gives the rectangle `height` canvas units, whatever its vertical anchors.
void SetHeight(engine::RectTransform& rect, float height) {
    // sizeDelta is relative to the span of the anchors, so only the difference is added: a
    // rectangle 100 high with sizeDelta.y -20 gets sizeDelta.y 30 when asked for 150.
    rect.sizeDelta.y += height - rect.rect().height;
}

engine::RectTransform& RectOf(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        return *rect;
    return object.AddComponent<engine::RectTransform>();
}

// A label placed and styled as `lab`, right below `above`, showing `part`.
engine::RectTransform& AddPart(const engine::Text& lab, const engine::RectTransform& above,
                               const std::string& part, int index) {
    // Dereferenced without a test: Show returns early for a label that has no parent.
    engine::GameObject& holder = *lab.gameObject().parent();
    engine::GameObject& next =
        holder.AddChild(lab.gameObject().name() + "_" + std::to_string(index));
    engine::RectTransform& rect = RectOf(next);
    rect.anchorMin = above.anchorMin;
    rect.anchorMax = above.anchorMax;
    rect.pivot = above.pivot;
    rect.sizeDelta = above.sizeDelta;
    // With the same anchors, pivot and size as `above`, moving down by its height makes the edges
    // meet: from y -10 and height 300 to y -310.
    rect.anchoredPosition = {above.anchoredPosition.x,
                             above.anchoredPosition.y - above.rect().height};
    auto& text = next.AddComponent<engine::Text>();
    text.setFontSize(lab.fontSize());
    text.setAlignment(lab.alignment());
    text.setLineSpacing(lab.lineSpacing());
    text.setWrap(lab.wrap());
    text.setColor(lab.color());
    text.setRaycastTarget(false);
    text.setText(part);
    // Measured only after text and style are set; the next part is placed by this height.
    SetHeight(rect, text.preferredHeight());
    return rect;
}

// Grows the content rectangle to reach down to `last` with the same margin
// below it as above `first`.
void FitContent(engine::RectTransform& content, const engine::RectTransform& first,
                const engine::RectTransform& last) {
    const engine::Rect area = content.WorldRect();
    // With the content's top at 1000, the first label's top at 980 and the last one's bottom at
    // 100, the margin is 20 and 920 is needed. The content only grows; a short document leaves it
    // as it is.
    const float margin = std::max(0.0f, area.yMax() - first.WorldRect().yMax());
    const float needed = area.yMax() - last.WorldRect().yMin() + margin;
    if (needed > area.height)
        SetHeight(content, needed);
}

}  // namespace

std::string DocumentText::Load(std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        VKLog::ErrorFormat("DocumentText: no text resource {0}", path);
        return kMissingDocument;
    }
    // A final line break of the file is no part of the document.
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
        text->pop_back();
    return std::move(*text);
}

std::string DocumentText::WithLineBreaks(std::string text) {
    // The pair shrinks to one character, so the search goes on right behind the inserted break.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

std::vector<std::string> DocumentText::Parts(const std::string& text, std::size_t maxBytes) {
    // Starts with one empty part, so even an empty text gives Show a front() to use.
    std::vector<std::string> parts(1);
    std::size_t from = 0;
    while (true) {
        const std::size_t found = text.find('\n', from);
        const std::size_t end = found == std::string::npos ? text.size() : found;
        const std::string_view paragraph(text.data() + from, end - from);
        if (from > 0) {
            std::string& part = parts.back();
            // With maxBytes 10, paragraphs of 4 and 5 bytes share a part (4 + 1 + 5 = 10) and a
            // third of 3 bytes starts a new one. An empty part takes the line break instead, which
            // keeps leading blank lines.
            if (!part.empty() && part.size() + 1 + paragraph.size() > maxBytes)
                parts.emplace_back();  // the line break between them is dropped
            else
                part += '\n';
        }
        parts.back() += paragraph;
        if (found == std::string::npos)
            return parts;
        from = end + 1;
    }
}

void DocumentText::Show(engine::Text& lab, std::string document) {
    std::string text = WithLineBreaks(std::move(document));
    engine::RectTransform* labRect = lab.gameObject().GetComponent<engine::RectTransform>();
    engine::GameObject* holder = lab.gameObject().parent();
    if (labRect == nullptr || holder == nullptr) {
        lab.setText(text);  // no layout to continue in
        return;
    }
    SetHeight(*labRect, lab.preferredHeight());
    const std::vector<std::string> parts = Parts(text, kPartBytes);
    lab.setText(parts.front());
    SetHeight(*labRect, lab.preferredHeight());
    const engine::RectTransform* last = labRect;
    for (std::size_t i = 1; i < parts.size(); ++i)
        last = &AddPart(lab, *last, parts[i], static_cast<int>(i + 1));
    if (auto* content = holder->GetComponent<engine::RectTransform>())
        FitContent(*content, *labRect, *last);
}
