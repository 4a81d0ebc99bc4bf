#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

// The long texts of the document popups (user agreement, privacy policy):
// packaged text resources put into a scrolling label.
//
// A whole document drawn by one label would be one texture some 20,000 to
// 30,000 pixels tall, beyond what graphics drivers accept (often 16,384),
// and costly to build. So the label shows the first part and copies of it
// below show the rest, part after part; parts outside the scroll view's mask
// are not drawn at all.
class DocumentText {
public:
    static constexpr const char* kUserAgreement = "Text/UserAgreement";
    static constexpr const char* kPrivacyPolicy = "Text/PrivacyPolicy";
    // Upper bound of one part in bytes (a paragraph longer than that stays whole).
    static constexpr std::size_t kPartBytes = 4000;

    // The document at a text resource path; a short notice (and an error
    // line) when the build lacks it, so the popup still opens.
    static std::string Load(std::string_view path);

    // Sizes `lab` to the text the template gave it, then shows `document`
    // with each backslash-n pair as a line break: `lab` holds the first part,
    // further labels like it below hold the others. The scroll content
    // holding them grows to take them all. Heights change with the anchors
    // kept.
    static void Show(engine::Text& lab, std::string document);

    // Every two-character backslash-n in `text` as a line break.
    static std::string WithLineBreaks(std::string text);
    // `text` cut at line breaks (which are dropped) into parts of at most
    // `maxBytes` where the paragraphs allow.
    static std::vector<std::string> Parts(const std::string& text, std::size_t maxBytes);
};
