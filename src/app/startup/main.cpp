// The program kestrel: one main window on a Quorvalis programmer.
#include <cstdio>

#include "mainwindow/TMain.h"
#include "qtplatform/StopSignals.h"
#include "startup/AppPaths.h"
#include "startup/KestrelApp.h"
#include "startup/KestrelApplication.h"
#include "startup/SingleInstance.h"

int main(int argc, char** argv) {
  kestrel::KestrelApplication app(argc, argv);
  // Names the per-user configuration folder.
  QCoreApplication::setApplicationName(QStringLiteral("kestrel"));

  kestrel::StartupOptions options;
  options.exePath = kestrel::ProgramFolder();
  options.settingsDir = kestrel::NamedSettingsFolder();
  if (options.settingsDir.isEmpty()) {
    options.settingsDir = kestrel::SettingsFolder(options.exePath, kestrel::UserSettingsFolder());
  }

  // Caught from here on; acted on once the event loop runs.
  kestrel::StopSignals stopSignals;

  kestrel::SingleInstance instance(options.settingsDir);
  if (!instance.Start()) {
    std::fprintf(stderr, "kestrel: already running with the settings in %s\n",
                 qPrintable(options.settingsDir));
    return 0;
  }

  kestrel::KestrelApp kestrelApp(options);
  QObject::connect(&instance, &kestrel::SingleInstance::RaiseRequested, &kestrelApp,
                   &kestrel::KestrelApp::RaiseMain);
  app.SetErrorDisplay([&kestrelApp](const std::string& msg) { kestrelApp.ShowError(msg); });
  // A stop signal ends the run as closing the main window does (the settings
  // written, the port released), after a running operation has ended.
  QObject::connect(&stopSignals, &kestrel::StopSignals::StopRequested, &kestrelApp,
                   &kestrel::KestrelApp::Stop);
  kestrelApp.Main().show();
  const int result = QApplication::exec();
  app.SetErrorDisplay({});
  return result;
}
