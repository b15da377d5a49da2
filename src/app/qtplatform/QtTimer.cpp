#include "qtplatform/QtTimer.h"

namespace kestrel {

QtTimer::QtTimer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (onTimer_) onTimer_();
  });
}

void QtTimer::SetInterval(int ms) { timer_.setInterval(ms); }

void QtTimer::SetEnabled(bool on) {
  // Only a change of state touches the timer: switching on starts a fresh period,
  // enabling a running timer leaves its period alone.
  if (on && !timer_.isActive())
    timer_.start();
  else if (!on)
    timer_.stop();
}

}  // namespace kestrel
