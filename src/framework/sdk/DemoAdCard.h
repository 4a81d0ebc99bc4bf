#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldReader;
}

namespace Velkor::Framework::SDK {

// The card the demo ad part puts on screen in place of a video: it says
// plainly that it is a demo, counts down in real time (the game clock stands
// still while a video plays), then calls back and removes itself. It covers
// the screen, so nothing beneath is pressed meanwhile.
//
// Template "prefabs/DemoAdCard"; fields "countdown" and "note" (Text).
class DemoAdCard final : public engine::MonoBehaviour {
public:
    static constexpr const char* kTemplate = "prefabs/DemoAdCard";

    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> note;

    static void Register();

    // Starts the countdown; `onFinished` runs once when it is over.
    void Play(float seconds, const char* noteText, std::function<void()> onFinished);

    void Deserialize(engine::FieldReader& fields) override;

    // The countdown's next whole second, in real time.
    double SecondsUntilDue() const override;

protected:
    void Update() override;

private:
    void showSeconds();

    float remaining_ = 0;
    int shown_ = -1;
    std::function<void()> onFinished_;
};

}  // namespace Velkor::Framework::SDK
