/*
 * Works the board's one-second timer and writes the count to the label. All three are references
 * to the owner's fields, so the owner must outlive the clock.
 */
#include "screens/board/BoardClock.h"

#include "engine/ui/Text.h"
#include "shell/Timer.h"
#include "shell/TimerMgr.h"

void BoardClock::Begin(std::function<void()> tick, int seconds) {
    seconds_ = seconds;
    if (seconds > 0) {
        if (engine::Text* label = label_.get())
            label->setText(CustomTimer::TimerMgr::intForTime(seconds));
    } else {
        show("00:00");
    }
    // Until this has run there may be no timer, which is why the methods below test for one.
    timer_ = CustomTimer::TimerMgr::instance().CreateTimer(1, -1, std::move(tick));
    timer_->Start();
}

void BoardClock::Tick() {
    seconds_ += 1;
    if (engine::Text* label = label_.get())
        label->setText(CustomTimer::TimerMgr::intForTime(seconds_));
}

void BoardClock::Reset() {
    seconds_ = 0;
    show("00:00");
    if (timer_)
        timer_->reset();
}

void BoardClock::Start() {
    if (timer_)
        timer_->Start();
}

void BoardClock::Pause() {
    if (timer_)
        timer_->Pause();
}

void BoardClock::Stop() {
    if (!timer_)
        return;
    // Neither call touches seconds_ or the label, so the final time can still be read.
    timer_->reset();
    timer_->Stop();
}

bool BoardClock::running() const {
    return timer_ && timer_->IsRunning();
}

void BoardClock::show(const char* text) {
    if (engine::Text* label = label_.get())
        label->setText(text);
}
