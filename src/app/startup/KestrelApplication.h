#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace kestrel {

// The application object. An exception that no handler caught ends up here:
// its message is shown and the run goes on, where Qt would otherwise end the
// program.
class KestrelApplication : public QApplication {
  Q_OBJECT

 public:
  KestrelApplication(int& argc, char** argv);

  void SetErrorDisplay(std::function<void(const std::string&)> show) { show_ = std::move(show); }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::function<void(const std::string&)> show_;
};

}  // namespace kestrel
