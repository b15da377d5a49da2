#pragma once

#include <QString>

#include "startup/StartupOptions.h"

namespace kestrel {

class IBoxes;
class IErrorReporter;
class IniFile;
class SettingsFile;
class TAbout;
class TConfig;
class TDevices;
class TMain;

// The main window's handlers of start-up and shut-down: FormShow, the start-up
// tick, FormClose and ChgDev of the Devices menu, and the connect commands that
// start-up shares.
class StartupHandlers {
 public:
  // What the handlers work on; all of it outlives them.
  struct Parts {
    TMain& main;
    TAbout& about;
    TConfig& config;
    IniFile& ini;
    SettingsFile& settings;
    TDevices& devices;
    IBoxes& boxes;
    IStartupLink& link;
    IErrorReporter& errors;
  };

  StartupHandlers(const StartupOptions& options, Parts parts) : options_(options), p_(parts) {}

  void FormShow();
  void Startup();
  void FormClose();
  void ChgDev(int code);

  // F11 and the connect button. Neither starts or ends a connection while an
  // attempt is running.
  void ToggleConnection();
  // A click of the toggling connect button, which is down now when down.
  void ButConnectClick(bool down);
  void Connect();

  // The application title (AppMan.ApplicationTitle).
  QString Title() const { return title_; }
  // True once the start-up tick has run.
  bool Started() const { return started_; }

 private:
  const StartupOptions& options_;
  Parts p_;
  // Kept here rather than as Qt's display name, which some window systems
  // append to every window's caption.
  QString title_ = QStringLiteral("KESTREL");
  bool shown_ = false;
  bool started_ = false;
  bool connecting_ = false;
};

}  // namespace kestrel
