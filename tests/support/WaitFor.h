#pragma once

// Polls a condition on the real clock, for tests that watch another process.

#include <QThread>
#include <functional>

namespace kestrel {

// True as soon as done() holds, checked every 20 ms for up to ms.
inline bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    QThread::msleep(20);
  }
  return done();
}

}  // namespace kestrel
