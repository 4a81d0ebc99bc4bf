#pragma once

#include <array>
#include <cstddef>

#include <SDL.h>

namespace engine {

// The parts of the output to draw again, in pixels: a few rectangles that
// never overlap. A rectangle that meets one already held is merged with it;
// past kMaxRects the two whose union wastes least are merged, so a frame
// that changes in many places ends up drawing one bounding rectangle.
class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 8;

    void Clear() { count_ = 0; }
    // Empty rectangles are ignored.
    void Add(SDL_Rect rect);

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const SDL_Rect* begin() const { return rects_.data(); }
    const SDL_Rect* end() const { return rects_.data() + count_; }
    // Pixels covered.
    long long area() const;

private:
    void removeAt(std::size_t i);
    void mergeCheapestPair();

    std::array<SDL_Rect, kMaxRects> rects_{};
    std::size_t count_ = 0;
};

}  // namespace engine
