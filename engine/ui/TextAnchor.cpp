/*
 * Turns alignment names into anchors and anchors into fractions of the free space. Parse()
 * searches a fixed table, while Horizontal() and Vertical() compute from the enum's numeric value,
 * so they rely on its order of three rows of three.
 */
#include "engine/ui/TextAnchor.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A short name that gives one side is centred on the other axis, so "left" is MiddleLeft and "top"
// is UpperCenter.
constexpr std::pair<std::string_view, TextAnchor> kNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},     {"center", TextAnchor::MiddleCenter},
    {"left", TextAnchor::MiddleLeft},           {"right", TextAnchor::MiddleRight},
    {"top", TextAnchor::UpperCenter},           {"bottom", TextAnchor::LowerCenter},
    {"topLeft", TextAnchor::UpperLeft},         {"topRight", TextAnchor::UpperRight},
    {"bottomLeft", TextAnchor::LowerLeft},      {"bottomRight", TextAnchor::LowerRight},
};

}  // namespace

std::optional<TextAnchor> TextAnchors::Parse(std::string_view name) {
    for (const auto& [text, anchor] : kNames) {
        if (sameName(text, name))
            return anchor;
    }
    return std::nullopt;
}

float TextAnchors::Horizontal(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) / 2.0f;
}

float TextAnchors::Vertical(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) / 2.0f;
}

}  // namespace engine
