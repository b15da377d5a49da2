#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrel {

class IClock;
class IDialogs;
class IFileDialogs;
class ISerialPort;
class IStartupLink;

struct StartupOptions {
  QString exePath;      // program folder, ending with '/'
  QString settingsDir;  // folder of kestrel.ini, ending with '/'
  // The machine's serial ports; Qt SerialPort's list when empty.
  std::function<QStringList()> portList;
  // Stand-ins for tests; the Qt implementations when null. They must outlive
  // the app.
  IDialogs* dialogs = nullptr;
  IFileDialogs* fileDialogs = nullptr;
  ISerialPort* port = nullptr;
  IClock* clock = nullptr;
  // Used in place of the programmer link for start-up, the connect button and
  // shut-down.
  IStartupLink* link = nullptr;
};

}  // namespace kestrel
