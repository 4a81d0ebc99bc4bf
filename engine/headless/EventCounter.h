#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldReader;
class Text;

// Counts the control events bound to its operation "Count" and shows the
// count in its label, so that galleries and playtest scripts can see what a
// click did: the label reads `prefix` followed by the count.
//
// Template fields: "label": path to a Text (default: the Text on its own
// object), "prefix".
class EventCounter final : public MonoBehaviour {
public:
    Ref<Text> label;
    std::string prefix;

    int count() const { return count_; }
    void Count();

    void Deserialize(FieldReader& fields) override;

    // Makes "EventCounter" and its "Count" known to templates.
    static void Register();

protected:
    void Awake() override;

private:
    void Show();

    int count_ = 0;
};

}  // namespace engine
