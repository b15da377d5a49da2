#pragma once

// The one application object of a widget test program, on the offscreen
// platform unless the environment names another.

#include <QApplication>

namespace kestrel {

template <class App = QApplication>
App& OffscreenApp() {
  static int argc = 1;
  static char name[] = "kestrel_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: one torn down among the exit handlers meets Qt's own
  // statics already gone.
  static App* app = new App(argc, argv);
  return *app;
}

}  // namespace kestrel
