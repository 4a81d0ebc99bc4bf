/*
 * A component that counts calls of its registered method and writes prefix and count to a Text
 * after each one.
 */
#include "engine/headless/EventCounter.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Text.h"

namespace engine {

void EventCounter::Register() {
    ComponentRegistry::Register<EventCounter>("EventCounter");
    ComponentRegistry::RegisterMethod<EventCounter>("Count", &EventCounter::Count);
}

void EventCounter::Deserialize(FieldReader& fields) {
    fields.ReadRef("label", label);
    fields.Read("prefix", prefix);
}

void EventCounter::Awake() {
    // A label set by the template wins over the object's own Text.
    if (!label)
        label = Ref<Text>(GetComponent<Text>());
    // Shows the starting count, such as "Clicks: 0" for the prefix "Clicks: ".
    Show();
}

void EventCounter::Count() {
    ++count_;
    Show();
}

void EventCounter::Show() {
    if (Text* shown = label.get())
        shown->setText(fmt::format("{}{}", prefix, count_));
}

}  // namespace engine
