#include "GuiApp.h"

#include <QApplication>

namespace kestrel::test {

QApplication& GuiApp() {
  static int argc = 1;
  static char name[] = "gui_main_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Never destroyed: a QApplication torn down among the exit handlers meets
  // Qt's own statics already gone.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace kestrel::test
