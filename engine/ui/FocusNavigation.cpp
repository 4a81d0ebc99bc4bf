/*
 * Chooses keyboard focus by geometry instead of stored links between controls. Each Find walks the
 * live UI roots afresh, keeps the controls a press would reach, sorts them into rows, and then
 * either steps along that list or scores it by direction. Nothing is kept between calls, so a
 * moved or covered control is taken into account the next time. World y grows upwards here, which
 * is why falling y reads from the top.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRoots.h"

namespace engine {
namespace {

// Canvas units within which two controls count as one row.
constexpr float kRowTolerance = 12;

Vector2 centreOf(const Selectable& control) {
    return RectTransform::WorldRectOf(control.gameObject()).center();
}

// Starts at the parent, so a scroll view never finds itself; BringIntoView relies on this to climb
// outwards through nested views. Disabled scroll views are passed over.
ScrollRect* scrollAround(const GameObject& object) {
    for (GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        if (auto* scroll = up->GetComponent<ScrollRect>();
            scroll != nullptr && scroll->isActiveAndEnabled())
            return scroll;
    }
    return nullptr;
}

// An object counts as within itself, and nullptr is within nothing, so a raycast result can be
// passed in without a check.
bool isWithin(const GameObject* object, const GameObject& ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

// Output pixels, for RaycastTop; centreOf gives canvas units, for the mask test. The two must not
// be swapped.
Vector2 screenCentre(const GameObject& object) {
    const RectTransform* rect = RectTransform::Of(object);
    return rect != nullptr ? rect->ScreenRect().center() : Vector2{};
}

// On top where it sits: a press at its centre would reach it. A control
// clipped away inside a scroll view counts when the view is on top there.
bool reachable(const EventSystem& events, const Selectable& control) {
    const GameObject& object = control.gameObject();
    if (RectTransform::Of(object) == nullptr)
        return false;
    GameObject* top = events.RaycastTop(screenCentre(object));
    // The hit may be a child such as a label, so it is first resolved to the nearest ancestor that
    // takes select events.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(top) == &object)
        return true;
    // Visible at its centre yet not on top means something covers it, and scrolling would not
    // help. Only a control clipped away there goes on to the scroll view test.
    if (RectMask2D::IsVisibleAt(object, centreOf(control)))
        return false;
    const ScrollRect* scroll = scrollAround(object);
    if (scroll == nullptr)
        return false;
    return isWithin(events.RaycastTop(screenCentre(scroll->gameObject())), scroll->gameObject());
}

void collectTree(const EventSystem& events, GameObject& object, std::vector<Selectable*>& out) {
    if (object.destroyed() || !object.activeInHierarchy())
        return;
    for (const auto& component : object.components()) {
        auto* control = dynamic_cast<Selectable*>(component.get());
        if (control != nullptr && !control->destroyed() && control->IsActive() &&
            control->IsInteractable() && reachable(events, *control)) {
            // One entry per object, however many Selectables it carries, since focus and reachable
            // both work on objects.
            out.push_back(control);
            break;
        }
    }
    // Tree order matters: the stable sorts in Collect keep it for controls with equal centres.
    for (int i = 0; i < object.childCount(); ++i) {
        if (GameObject* child = object.GetChild(i))
            collectTree(events, *child, out);
    }
}

Vector2 directionOf(FocusNavigation::Move move) {
    switch (move) {
        case FocusNavigation::Move::Up:
            return {0, 1};
        case FocusNavigation::Move::Down:
            return {0, -1};
        case FocusNavigation::Move::Left:
            return {-1, 0};
        case FocusNavigation::Move::Right:
            return {1, 0};
        // Next has no direction; Find deals with it before asking for one.
        case FocusNavigation::Move::Next:
            break;
    }
    return {};
}

}  // namespace

void FocusNavigation::Collect(const EventSystem& events, std::vector<Selectable*>& out) {
    out.clear();
    std::vector<GameObject*> roots;
    UiRoots::Collect(roots);
    for (GameObject* root : roots)
        collectTree(events, *root, out);
    std::stable_sort(out.begin(), out.end(), [](const Selectable* a, const Selectable* b) {
        return centreOf(*a).y > centreOf(*b).y;
    });
    // Rows from the top; within a row, from the left.
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = start + 1;
        const float rowY = centreOf(*out[start]).y;
        // Measured from the row's first control, not from the neighbour, so a slanting column
        // cannot chain into one row. With centres at y 100, 92 and 86, the second joins (8 below)
        // but the third starts a new row (14 below).
        while (end < out.size() && rowY - centreOf(*out[end]).y <= kRowTolerance)
            ++end;
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(start),
                         out.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Selectable* a, const Selectable* b) {
                             return centreOf(*a).x < centreOf(*b).x;
                         });
        start = end;
    }
}

Selectable* FocusNavigation::Find(const EventSystem& events, Selectable* from, Move move) {
    std::vector<Selectable*> controls;
    Collect(events, controls);
    if (controls.empty())
        return nullptr;
    // `from` is only compared here and is dereferenced further down once it is known to be in the
    // list, so nullptr or an unreachable control is fine.
    const auto at = std::find(controls.begin(), controls.end(), from);
    if (at == controls.end())
        return controls.front();
    if (move == Move::Next)
        return std::next(at) == controls.end() ? controls.front() : *std::next(at);
    const Vector2 direction = directionOf(move);
    const Vector2 origin = centreOf(*from);
    Selectable* best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : controls) {
        const Vector2 d = centreOf(*control) - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // More than one canvas unit of progress is required, so controls level with `from` do not
        // count as lying that way.
        if (control == from || along <= 1)
            continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Sideways distance costs double. Moving right, a control at (100, 30) from the origin
        // scores 100 + 2 * 30 = 160 and loses to one at (150, 0) with 150. On a tie the earlier
        // one in reading order stays.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    return best;
}

void FocusNavigation::BringIntoView(Selectable& control) {
    const GameObject& object = control.gameObject();
    // With room for the ring round it.
    constexpr float margin = FocusRing::kGap + FocusRing::kWidth;
    const Rect shown = RectTransform::WorldRectOf(object);
    const Rect wanted{shown.x - margin, shown.y - margin, shown.width + 2 * margin,
                      shown.height + 2 * margin};
    for (ScrollRect* scroll = scrollAround(object); scroll != nullptr;
         scroll = scrollAround(scroll->gameObject())) {
        scroll->ScrollIntoView(wanted);
    }
}

}  // namespace engine
