#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Renderer;

// Draws the UI of the running engine: the roots of UiRoots::Collect (active
// scene, then kept scene, by canvas sorting order), each tree in tree order
// (an object before its children, siblings in order), so later objects are in
// front. Every active and enabled Graphic is drawn in its rectangle; enabled
// RectMask2D clip what is below them; nothing is drawn in the letterbox bars.
// Each canvas is fitted into the renderer's own output size.
class UiRenderer {
public:
    // One whole frame: clears to `background` (the bars' colour) and draws.
    void Render(Renderer& renderer, Color background = Color::Black());
    // Records the frame in the renderer without drawing it, for a
    // RetainedFrame to draw what changed (see Window::PresentChanges).
    void Record(Renderer& renderer, Color background = Color::Black());

private:
    std::vector<GameObject*> roots_;
};

// Renders the current UI offscreen at width × height pixels and writes it as
// a PNG file; false (logged) when it cannot be written.
bool Screenshot(const std::string& file, int width = 720, int height = 1640);

}  // namespace engine
