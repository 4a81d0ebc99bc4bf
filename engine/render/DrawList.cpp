/*
 * Compares two recorded frames and turns the commands that differ into damage rectangles.
 * AddDamage sets the common end aside, then walks both lists with one index each, looking a short
 * way ahead to line them up again. WidenForWholeCommands comes after it, since it only grows
 * rectangles already in the region and does nothing to an empty one.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// How far ahead a run of commands that appeared or went is looked for.
constexpr std::size_t kLookAhead = 24;

}  // namespace

SDL_Rect DrawCommand::bounds() const {
    SDL_Rect out{};
    // When the two are apart, out may hold a negative size, so a plain empty rectangle is
    // returned, which DamageRegion::Add ignores.
    if (!SDL_IntersectRect(&rect, &clip, &out))
        return {0, 0, 0, 0};
    return out;
}

bool DrawCommand::operator==(const DrawCommand& other) const {
    return kind == other.kind && flip == other.flip && whole == other.whole &&
           sameColor(color, other.color) && sameRect(rect, other.rect) &&
           sameRect(clip, other.clip) && texture == other.texture && content == other.content;
}

void DrawList::Reset(SDL_Color background, SDL_Point size) {
    commands_.clear();
    background_ = background;
    size_ = size;
}

void DrawList::swap(DrawList& other) noexcept {
    commands_.swap(other.commands_);
    std::swap(background_, other.background_);
    std::swap(size_, other.size_);
}

void DrawList::AddDamage(const DrawList& shown, DamageRegion& damage) const {
    if (size_.x != shown.size_.x || size_.y != shown.size_.y ||
        !sameColor(background_, shown.background_)) {
        damage.Add({0, 0, size_.x, size_.y});
        return;
    }
    const std::vector<DrawCommand>& now = commands_;
    const std::vector<DrawCommand>& before = shown.commands_;
    std::size_t endNow = now.size();
    std::size_t endBefore = before.size();
    // Identical frames bring both ends down to 0 here, so no loop below runs and nothing is
    // damaged.
    while (endNow > 0 && endBefore > 0 && now[endNow - 1] == before[endBefore - 1]) {
        --endNow;
        --endBefore;
    }
    std::size_t i = 0;  // in now
    std::size_t j = 0;  // in before
    while (i < endNow && j < endBefore) {
        if (now[i] == before[j]) {
            ++i;
            ++j;
            continue;
        }
        // Commands that appeared (now runs ahead) or went (before does).
        std::size_t k = 1;
        // The nearest match wins. With before B D and now X Y B E, now[2] equals before[0] at k =
        // 2: X and Y are damaged and i moves on to B.
        for (; k <= kLookAhead; ++k) {
            if (i + k < endNow && now[i + k] == before[j]) {
                for (std::size_t n = 0; n < k; ++n)
                    damage.Add(now[i + n].bounds());
                i += k;
                break;
            }
            if (j + k < endBefore && before[j + k] == now[i]) {
                for (std::size_t n = 0; n < k; ++n)
                    damage.Add(before[j + n].bounds());
                j += k;
                break;
            }
        }
        // Only a search that ran out without a break leaves k above kLookAhead. Both the old and
        // the new bounds are damaged, as the old pixels must be painted over.
        if (k > kLookAhead) {  // changed in place
            damage.Add(now[i++].bounds());
            damage.Add(before[j++].bounds());
        }
    }
    // The walk ends when one list is used up, so at most one of these two loops has work.
    for (; i < endNow; ++i)
        damage.Add(now[i].bounds());
    for (; j < endBefore; ++j)
        damage.Add(before[j].bounds());
}

}  // namespace engine

namespace engine {

void DrawList::WidenForWholeCommands(DamageRegion& damage) const {
    // Each pass can only merge rectangles, so a few passes settle it.
    for (int pass = 0; pass < 8; ++pass) {
        bool grown = false;
        for (const DrawCommand& command : commands_) {
            if (!command.whole)
                continue;
            const SDL_Rect b = command.bounds();
            for (const SDL_Rect& area : damage) {
                SDL_Rect overlap{};
                // An overlap equal to b means this rectangle already holds the whole command; a
                // smaller one would cut it.
                if (SDL_IntersectRect(&b, &area, &overlap) && !SDL_RectEquals(&overlap, &b)) {
                    damage.Add(b);
                    grown = true;
                    // Add may merge and move the rectangles this loop is walking, so it must stop
                    // here; the next pass checks again.
                    break;
                }
            }
        }
        if (!grown)
            return;
    }
}

}  // namespace engine
