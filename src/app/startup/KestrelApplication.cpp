#include "startup/KestrelApplication.h"

#include <exception>

namespace kestrel {

KestrelApplication::KestrelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KestrelApplication::notify(QObject* receiver, QEvent* event) {
  std::string message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  // Shown outside the handler, so the box's own events run normally.
  if (show_) {
    show_(message);
  } else {
    qWarning("kestrel: %s", message.c_str());
  }
  return false;
}

}  // namespace kestrel
