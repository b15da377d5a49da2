#pragma once

#include <cstdint>

#include "platform/IEventPump.h"

namespace kestrel::qvsim {

// A clock that moves only when told: pauses and timeouts cost no real time.
class VirtualClock : public IClock {
 public:
  std::int64_t NowMs() const override { return nowUs_ / 1000; }
  void Sleep(int ms) override {
    if (ms > 0) nowUs_ += static_cast<std::int64_t>(ms) * 1000;
  }
  std::int64_t NowUs() const { return nowUs_; }
  void AdvanceUs(std::int64_t us) {
    if (us > 0) nowUs_ += us;
  }

 private:
  std::int64_t nowUs_ = 0;
};

}  // namespace kestrel::qvsim
