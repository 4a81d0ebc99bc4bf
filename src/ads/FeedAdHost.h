#pragma once

namespace engine {
class RectTransform;
}

// What a popup does about the feed ad while it is on screen: shows a loaded
// one and moves its panel up to make room, and on leaving removes it and
// gives the banner its place back.
struct FeedAdHost {
    static constexpr float kPanelRaise = 120;

    // When the popup becomes active. The panel may be missing (nothing moves).
    static void OnShown(engine::RectTransform* panel);
    // When the popup becomes inactive or is destroyed.
    static void OnHidden();
};
