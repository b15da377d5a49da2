#pragma once

#include <cstdint>

namespace kestrel {

// Lets pending window messages run. Tests use a pump that does nothing or runs
// a scripted action.
class IEventPump {
 public:
  virtual ~IEventPump() = default;
  virtual void ProcessMessages() = 0;
};

// Monotonic milliseconds and pauses. Tests run on a virtual clock where a pause
// only advances the time.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::int64_t NowMs() const = 0;
  virtual void Sleep(int ms) = 0;
};

// A timer with interval and enable switch. Switching it on from off starts a
// fresh period; switching on a running timer leaves its period alone.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool on) = 0;
  virtual bool Enabled() const = 0;
};

}  // namespace kestrel
