#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/IEventPump.h"
#include "qvsim/VirtualClock.h"

namespace kestrel::qvsim {

// A timer on the virtual clock. Switching it on from off starts a fresh
// period; switching on a running timer leaves its period alone. Ticks run only
// when a VirtualLoop dispatches them.
class VirtualTimer : public ITimer {
 public:
  explicit VirtualTimer(VirtualClock& clock) : clock_(clock) {}

  void SetCallback(std::function<void()> onTick) { onTick_ = std::move(onTick); }
  void SetInterval(int ms) override {
    interval_ = ms;
    if (enabled_) dueUs_ = clock_.NowUs() + Period();
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool on) override {
    if (on && !enabled_) dueUs_ = clock_.NowUs() + Period();
    enabled_ = on;
  }
  bool Enabled() const override { return enabled_; }

  // When the next tick is due; only meaningful while enabled.
  std::int64_t DueUs() const { return dueUs_; }

  // Runs one tick when it is due; true when it ran.
  bool FireIfDue() {
    if (!enabled_ || clock_.NowUs() < dueUs_) return false;
    dueUs_ += Period();
    if (onTick_) onTick_();
    return true;
  }

 private:
  std::int64_t Period() const {
    return static_cast<std::int64_t>(interval_ > 0 ? interval_ : 1) * 1000;
  }

  VirtualClock& clock_;
  std::function<void()> onTick_;
  int interval_ = 1000;
  bool enabled_ = false;
  std::int64_t dueUs_ = 0;
};

// The message loop on the virtual clock: processing messages runs the ticks
// that are due, and idling moves the clock from tick to tick.
class VirtualLoop : public IEventPump {
 public:
  explicit VirtualLoop(VirtualClock& clock) : clock_(clock) {}

  void Add(VirtualTimer& timer) { timers_.push_back(&timer); }
  // Runs before the ticks each time messages are processed (a scripted click).
  void SetAction(std::function<void()> action) { action_ = std::move(action); }

  void ProcessMessages() override {
    if (action_) action_();
    RunDue();
  }

  // Idles for ms: every tick that falls due meanwhile runs at its time.
  void RunFor(int ms) {
    const std::int64_t end = clock_.NowUs() + static_cast<std::int64_t>(ms) * 1000;
    for (;;) {
      std::int64_t next = std::numeric_limits<std::int64_t>::max();
      for (VirtualTimer* t : timers_) {
        if (t->Enabled() && t->DueUs() < next) next = t->DueUs();
      }
      if (next > end) break;
      clock_.AdvanceUs(next - clock_.NowUs());
      RunDue();
    }
    clock_.AdvanceUs(end - clock_.NowUs());
  }

 private:
  void RunDue() {
    for (VirtualTimer* t : timers_) t->FireIfDue();
  }

  VirtualClock& clock_;
  std::vector<VirtualTimer*> timers_;
  std::function<void()> action_;
};

}  // namespace kestrel::qvsim
