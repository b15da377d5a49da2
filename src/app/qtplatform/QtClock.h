#pragma once

#include <QElapsedTimer>
#include <QThread>

#include "platform/IEventPump.h"

namespace kestrel {

// Monotonic milliseconds since construction; pauses block the calling thread.
class QtClock : public IClock {
 public:
  QtClock() { timer_.start(); }
  std::int64_t NowMs() const override { return timer_.elapsed(); }
  void Sleep(int ms) override {
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
  }

 private:
  QElapsedTimer timer_;
};

}  // namespace kestrel
