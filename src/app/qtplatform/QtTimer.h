#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/IEventPump.h"

namespace kestrel {

// A QTimer that calls a function on every period. Precise: a coarse Qt timer
// may tick 5% early or late, and the keep-alive counts on its period.
class QtTimer : public QObject, public ITimer {
  Q_OBJECT
 public:
  explicit QtTimer(QObject* parent = nullptr);

  void SetCallback(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
  void SetInterval(int ms) override;
  int Interval() const override { return timer_.interval(); }
  void SetEnabled(bool on) override;
  bool Enabled() const override { return timer_.isActive(); }
  // Milliseconds to the next tick; -1 while off.
  int RemainingMs() const { return timer_.remainingTime(); }
  Qt::TimerType Type() const { return timer_.timerType(); }

 private:
  QTimer timer_;
  std::function<void()> onTimer_;
};

}  // namespace kestrel
