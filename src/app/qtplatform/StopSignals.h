#pragma once

#include <QObject>

class QSocketNotifier;

namespace kestrel {

// Turns SIGTERM, SIGINT and SIGHUP (a session ending, a terminal closed, a
// service manager stopping the program) into a request to close, delivered on
// the event loop. A second signal while the first is handled ends the program
// at once. One per program; does nothing where these signals do not exist.
class StopSignals : public QObject {
  Q_OBJECT

 public:
  explicit StopSignals(QObject* parent = nullptr);
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 signals:
  void StopRequested();

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kestrel
