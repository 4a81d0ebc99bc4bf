/*
 * Counts down in unscaled time and reports once whether the card ran to its end. Play stores the
 * callback, and a stored callback is what marks the card as running: Update and SecondsUntilDue do
 * nothing without one. Both endings, the countdown in Update and EndEarly, meet in finish, which
 * empties it.
 */
#include "framework/sdk/DemoAdCard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/WeakCall.h"

namespace Velkor::Framework::SDK {

namespace {

void SetIfGiven(engine::Text* text, const char* words) {
    if (text != nullptr && words != nullptr && *words != '\0')
        text->setText(words);
}

}  // namespace

void DemoAdCard::Register() {
    engine::ComponentRegistry::Register<DemoAdCard>("DemoAdCard");
}

void DemoAdCard::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("countdown", countdown);
    fields.ReadRef("note", note);
    fields.ReadRef("title", title);
    fields.ReadRef("badge", badge);
    fields.ReadRef("skip", skip);
}

void DemoAdCard::Start() {
    if (engine::Button* button = skip.get())
        button->onClick().AddListener(
            engine::WeakCall(engine::Ref<DemoAdCard>(*this), &DemoAdCard::EndEarly));
}

void DemoAdCard::Play(float seconds, const Words& words, Finished onFinished) {
    remaining_ = seconds;
    onFinished_ = std::move(onFinished);
    SetIfGiven(title.get(), words.title);
    SetIfGiven(badge.get(), words.badge);
    // Unlike the title and badge, an empty note overwrites the template's text.
    if (engine::Text* text = note.get())
        text->setText(words.note != nullptr ? words.note : "");
    showSeconds();
}

void DemoAdCard::EndEarly() {
    finish(false);
}

double DemoAdCard::SecondsUntilDue() const {
    if (!onFinished_)
        return kNotDue;
    // Time until the shown number changes: with 4.3 seconds left the card shows 5, and 4.3 - (5 -
    // 1) gives 0.3.
    return std::max(remaining_ - (std::ceil(remaining_) - 1.0f), 0.0f);
}

void DemoAdCard::Update() {
    if (!onFinished_)
        return;
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ > 0) {
        showSeconds();
        return;
    }
    finish(true);
}

void DemoAdCard::finish(bool watched) {
    if (!onFinished_)
        return;
    // Taken first: the callback may load a scene or ask for another card.
    Finished finished = std::move(onFinished_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; the check
    // above relies on that to ignore a second ending.
    onFinished_ = nullptr;
    engine::Object::Destroy(gameObject());
    finished(watched);
}

void DemoAdCard::showSeconds() {
    // Rounds up, so 0.2 seconds left still shows 1. The text is rewritten only when the whole
    // number changes, and shown_ starts at -1 so that the first call writes.
    const int whole = static_cast<int>(std::ceil(remaining_));
    if (whole == shown_)
        return;
    shown_ = whole;
    if (engine::Text* text = countdown.get())
        text->setText(std::to_string(whole > 0 ? whole : 0));
}

}  // namespace Velkor::Framework::SDK
