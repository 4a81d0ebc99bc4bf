#include "engine/render/DamageRegion.h"

#include <limits>

namespace engine {
namespace {

long long areaOf(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Overlapping or sharing an edge: drawn as one, they cost no more.
bool meet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void DamageRegion::Add(SDL_Rect rect) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    // A merged rectangle can reach others: look again until it meets none.
    for (std::size_t i = 0; i < count_;) {
        if (meet(rects_[i], rect)) {
            rect = unite(rects_[i], rect);
            removeAt(i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ == kMaxRects) {
        mergeCheapestPair();
        Add(rect);
        return;
    }
    rects_[count_++] = rect;
}

long long DamageRegion::area() const {
    long long total = 0;
    for (const SDL_Rect& r : *this)
        total += areaOf(r);
    return total;
}

void DamageRegion::removeAt(std::size_t i) {
    rects_[i] = rects_[count_ - 1];
    --count_;
}

void DamageRegion::mergeCheapestPair() {
    std::size_t bestA = 0;
    std::size_t bestB = 1;
    long long bestWaste = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < count_; ++a) {
        for (std::size_t b = a + 1; b < count_; ++b) {
            const long long waste =
                areaOf(unite(rects_[a], rects_[b])) - areaOf(rects_[a]) - areaOf(rects_[b]);
            if (waste < bestWaste) {
                bestWaste = waste;
                bestA = a;
                bestB = b;
            }
        }
    }
    const SDL_Rect merged = unite(rects_[bestA], rects_[bestB]);
    removeAt(bestB);  // the higher index first, so bestA stays where it is
    removeAt(bestA);
    Add(merged);
}

}  // namespace engine
