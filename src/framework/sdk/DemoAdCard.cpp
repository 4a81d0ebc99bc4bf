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

namespace Velkor::Framework::SDK {

void DemoAdCard::Register() {
    engine::ComponentRegistry::Register<DemoAdCard>("DemoAdCard");
}

void DemoAdCard::Deserialize(engine::FieldReader& fields) {
    fields.ReadRef("countdown", countdown);
    fields.ReadRef("note", note);
}

void DemoAdCard::Play(float seconds, const char* noteText, std::function<void()> onFinished) {
    remaining_ = seconds;
    onFinished_ = std::move(onFinished);
    if (engine::Text* text = note.get())
        text->setText(noteText);
    showSeconds();
}

double DemoAdCard::SecondsUntilDue() const {
    if (!onFinished_)
        return kNotDue;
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
    // Taken first: the callback may load a scene or ask for another card.
    std::function<void()> finished = std::move(onFinished_);
    onFinished_ = nullptr;
    engine::Object::Destroy(gameObject());
    finished();
}

void DemoAdCard::showSeconds() {
    const int whole = static_cast<int>(std::ceil(remaining_));
    if (whole == shown_)
        return;
    shown_ = whole;
    if (engine::Text* text = countdown.get())
        text->setText(std::to_string(whole > 0 ? whole : 0));
}

}  // namespace Velkor::Framework::SDK
