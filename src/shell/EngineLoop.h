#pragma once

#include "engine/core/MonoBehaviour.h"

// Lives on the root object "GameEngine": each frame it advances the timers,
// then drains the event bus's hand-over ring, both with the scaled frame
// time; at quit it reports listeners nobody removed. The report waits until
// the engine has destroyed every object: subscribers leave the bus when they
// are disabled, which at quit comes after OnApplicationQuit, so a report
// made at once would name every live subscriber.
class EngineLoop : public engine::MonoBehaviour {
public:
    // The soonest timer, or at once for events waiting in the ring.
    double SecondsUntilDue() const override;

protected:
    void Update() override;
    void OnApplicationQuit() override;
};
