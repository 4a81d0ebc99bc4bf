#pragma once

#include <vector>

namespace engine {

class GameObject;

// The root objects whose UI is drawn, in drawing order (back to front): the
// active scene's roots, then the kept scene's, stably ordered by the
// sortingOrder of their Canvas (0 without one). Hit tests walk the same list
// backwards. Inactive roots and roots with a disabled Canvas are left out.
struct UiRoots {
    // Fills `out` (cleared first); reuses its capacity, so a steady frame
    // does not allocate.
    static void Collect(std::vector<GameObject*>& out);
};

}  // namespace engine
