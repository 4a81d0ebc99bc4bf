#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldReader;
}

namespace Velkor::Framework::SDK {

// The card an ad part without an ad network puts on screen in place of a
// video: it says plainly what it is, counts down in real time (the game clock
// stands still while a video plays), then calls back and removes itself. It
// covers the screen, so nothing beneath is pressed meanwhile, and it holds
// the back key (a PopupBackKey on its root presses `skip`): as on a phone's
// ad view, the key, or the skip button, ends it early, unwatched.
//
// Template "prefabs/DemoAdCard"; fields "countdown", "note", "title",
// "badge" (Text) and "skip" (Button).
class DemoAdCard final : public engine::MonoBehaviour {
public:
    static constexpr const char* kTemplate = "prefabs/DemoAdCard";

    // What the card says; an empty title or badge keeps the template's.
    struct Words {
        const char* title = "";
        const char* badge = "";
        const char* note = "";
    };
    // Runs once when the card goes: `watched` is false when it was ended early.
    using Finished = std::function<void(bool watched)>;

    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> note;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> badge;
    engine::Ref<engine::Button> skip;

    static void Register();

    // Starts the countdown.
    void Play(float seconds, const Words& words, Finished onFinished);
    // Ends the card now, unwatched (the skip button and the back key).
    void EndEarly();

    void Deserialize(engine::FieldReader& fields) override;

    // The countdown's next whole second, in real time.
    double SecondsUntilDue() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void showSeconds();
    void finish(bool watched);

    float remaining_ = 0;
    int shown_ = -1;
    Finished onFinished_;
};

}  // namespace Velkor::Framework::SDK
