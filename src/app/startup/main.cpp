// The program kestrel: one main window on a Quorvalis programmer.
#include <QApplication>
#include <cstdio>

#include "mainwindow/TMain.h"
#include "startup/AppPaths.h"
#include "startup/KestrelApp.h"
#include "startup/SingleInstance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Names the per-user configuration folder.
  QCoreApplication::setApplicationName(QStringLiteral("kestrel"));

  kestrel::StartupOptions options;
  options.exePath = kestrel::ProgramFolder();
  options.settingsDir = kestrel::SettingsFolder(options.exePath, kestrel::UserSettingsFolder());

  kestrel::SingleInstance instance(options.settingsDir);
  if (!instance.Start()) {
    std::fprintf(stderr, "kestrel: already running with the settings in %s\n",
                 qPrintable(options.settingsDir));
    return 0;
  }

  kestrel::KestrelApp kestrelApp(options);
  QObject::connect(&instance, &kestrel::SingleInstance::RaiseRequested, &kestrelApp,
                   &kestrel::KestrelApp::RaiseMain);
  kestrelApp.Main().show();
  return QApplication::exec();
}
