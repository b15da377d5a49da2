#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "startup/IStartupLink.h"

namespace kestrel {

class ActionsWindow;
class IClock;
class IDialogs;
class ISerialPort;
class IniFile;
class QtBoxes;
class QtEventPump;
class QtLinkView;
class QtTimer;
class TAbout;
class TCom;
class TConfig;
class TDevices;
class TFileIo;
class TMain;
class TMainDeviceWindow;

struct StartupOptions {
  QString exePath;      // program folder, ending with '/'
  QString settingsDir;  // folder of kestrel.ini, ending with '/'
  // The machine's serial ports; Qt SerialPort's list when empty.
  std::function<QStringList()> portList;
  // Stand-ins for tests; the Qt implementations when null. They must outlive
  // the app.
  IDialogs* dialogs = nullptr;
  ISerialPort* port = nullptr;
  IClock* clock = nullptr;
  // Used in place of the programmer link for start-up, the connect button and
  // shut-down.
  IStartupLink* link = nullptr;
};

// The program's composition root: creates the windows and the core objects in
// their order, wires them, and holds the main window's show, start-up timer
// and close handlers.
class KestrelApp : public QObject {
  Q_OBJECT

 public:
  explicit KestrelApp(StartupOptions options, QObject* parent = nullptr);
  ~KestrelApp() override;

  TMain& Main() { return *main_; }
  TDevices& Devices() { return *devices_; }
  TCom& Com() { return *com_; }
  TFileIo& FileIo() { return *fileIo_; }
  TConfig& Config() { return *config_; }
  ActionsWindow& Actions() { return *actions_; }
  TAbout& About() { return *about_; }
  IniFile& Settings() { return *ini_; }
  QtBoxes& Boxes() { return *boxes_; }
  IStartupLink& Link() { return *link_; }
  // The application title (AppMan.ApplicationTitle).
  QString Title() const { return title_; }
  // True once the start-up timer has run.
  bool Started() const { return started_; }

  void SaveLoadConfig(bool save);
  void SaveLoadDevice(bool save);

  // Handlers of the main window.
  void FormShow();
  void Startup();
  void FormClose();
  void ChgDev(int code);

  // The program's one error box.
  void ShowError(const std::string& msg);

  // Brings the main window forward (a second start asked for it).
  void RaiseMain();

 private:
  class ComLink;
  class DeviceSettings;
  class LinkWindows;

  void Wire();
  void ToggleConnection();
  void Connect();

  StartupOptions options_;
  QString title_;
  bool shown_ = false;
  bool started_ = false;
  bool connecting_ = false;

  // Declared in the order they may be destroyed last to first: everything
  // below refers only to what is above it.
  std::unique_ptr<IDialogs> ownDialogs_;
  IDialogs* dialogs_ = nullptr;
  std::unique_ptr<QtEventPump> pump_;
  std::unique_ptr<ISerialPort> ownPort_;
  ISerialPort* port_ = nullptr;
  std::unique_ptr<IClock> ownClock_;
  IClock* clock_ = nullptr;
  std::unique_ptr<IniFile> ini_;
  std::unique_ptr<QtBoxes> boxes_;

  std::unique_ptr<TMain> main_;
  std::unique_ptr<TMainDeviceWindow> window_;
  std::unique_ptr<TDevices> devices_;
  std::unique_ptr<LinkWindows> linkWindows_;
  std::unique_ptr<QtTimer> keepAlive_;
  std::unique_ptr<TCom> com_;
  std::unique_ptr<TFileIo> fileIo_;
  TConfig* config_ = nullptr;         // owned by the main window
  ActionsWindow* actions_ = nullptr;  // owned by the main window
  TAbout* about_ = nullptr;           // owned by the main window
  std::unique_ptr<QtLinkView> linkView_;
  std::unique_ptr<ComLink> comLink_;
  IStartupLink* link_ = nullptr;
  std::unique_ptr<DeviceSettings> deviceSettings_;
};

}  // namespace kestrel
