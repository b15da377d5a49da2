#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "startup/IStartupLink.h"
#include "startup/StartupHandlers.h"
#include "startup/StartupOptions.h"

class QTimer;

namespace kestrel {

class ActionsOperationWindow;
class ActionsView;
class DeferredStop;
class StopAwareLink;
class StopAwareOperationWindow;
struct OperationsCore;
class ActionsWindow;
class IClock;
class IDialogs;
class MainDebugMemo;
class ISerialPort;
class IniFile;
class QtBoxes;
class QtEventPump;
class QtSoundList;
class QtTimer;
class SettingsFile;
class TAbout;
class TActions;
class TCom;
class TConfig;
class TDevices;
class TFileIo;
class TMain;
class MainCommandWindow;
class MainCommands;
class MainDeviceWindow;
class MainLinkWindow;
class IFileDialogs;

// The program's composition root. It builds the windows first, then their
// adapters, then the core objects with those interfaces in hand, and wires the
// windows' signals to the handlers. It holds no handler of its own.
class KestrelApp : public QObject {
  Q_OBJECT

 public:
  explicit KestrelApp(StartupOptions options, QObject* parent = nullptr);
  ~KestrelApp() override;

  TMain& Main() { return *main_; }
  TDevices& Devices() { return *devices_; }
  TCom& Com() { return *com_; }
  TConfig& Config() { return *config_; }
  ActionsWindow& ActionsWin() { return *actionsWin_; }
  TAbout& About() { return *about_; }
  MainCommands& Commands() { return *commands_; }
  // The application title (AppMan.ApplicationTitle).
  QString Title() const { return handlers_->Title(); }
  // True once the start-up timer has run.
  bool Started() const { return handlers_->Started(); }

  // The program's one error box.
  void ShowError(const std::string& msg);

  // Brings the main window forward (a second start asked for it).
  void RaiseMain();

  // A stop signal: the main window closed as Exit does, once a running
  // operation (asked to abort) or connection attempt has ended by itself.
  void Stop();

 private:
  void Wire();
  void WireCommands();

  StartupOptions options_;

  // Declared in the order they may be destroyed last to first: everything
  // below refers only to what is above it.
  std::unique_ptr<QtEventPump> pump_;
  std::unique_ptr<ISerialPort> ownPort_;
  ISerialPort* port_ = nullptr;
  std::unique_ptr<IClock> ownClock_;
  IClock* clock_ = nullptr;
  std::unique_ptr<IniFile> ini_;

  // The windows.
  std::unique_ptr<TMain> main_;
  TConfig* config_ = nullptr;            // owned by the main window
  ActionsWindow* actionsWin_ = nullptr;  // owned by the main window
  TAbout* about_ = nullptr;              // owned by the main window

  // Their adapters.
  std::unique_ptr<QtBoxes> boxes_;
  std::unique_ptr<IDialogs> ownDialogs_;
  IDialogs* dialogs_ = nullptr;
  std::unique_ptr<MainDeviceWindow> window_;
  std::unique_ptr<ActionsView> actionsView_;
  std::unique_ptr<QtSoundList> sounds_;
  std::unique_ptr<MainDebugMemo> memo_;
  std::unique_ptr<MainLinkWindow> linkView_;
  std::unique_ptr<MainCommandWindow> commandWindow_;
  std::unique_ptr<IFileDialogs> ownFileDialogs_;
  IFileDialogs* fileDialogs_ = nullptr;
  std::unique_ptr<QtTimer> keepAlive_;

  // The core.
  std::unique_ptr<SettingsFile> settings_;
  std::unique_ptr<TDevices> devices_;
  std::unique_ptr<TFileIo> fileIo_;
  // TActions and TCom hold each other, so they are built together.
  std::unique_ptr<OperationsCore> core_;
  TActions* actions_ = nullptr;
  TCom* com_ = nullptr;
  std::unique_ptr<ActionsOperationWindow> operations_;
  QTimer* stopTimer_ = nullptr;  // owned by this object
  std::unique_ptr<DeferredStop> stop_;
  std::unique_ptr<StopAwareOperationWindow> stopAwareOperations_;
  std::unique_ptr<StopAwareLink> stopAwareLink_;
  std::unique_ptr<MainCommands> commands_;
  std::unique_ptr<ComStartupLink> comLink_;
  IStartupLink* link_ = nullptr;

  std::unique_ptr<StartupHandlers> handlers_;
};

}  // namespace kestrel
