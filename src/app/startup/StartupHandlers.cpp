#include "startup/StartupHandlers.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <optional>

#include "Version.h"
#include "config/ConfigCommand.h"
#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"
#include "platform/IDialogs.h"
#include "qtlink/QtPortList.h"
#include "startup/IStartupLink.h"
#include "workbench/IniFile.h"
#include "workbench/Settings.h"

namespace kestrel {

namespace {

std::filesystem::path ToPath(const QString& s) { return {s.toStdU16String()}; }

}  // namespace

void StartupHandlers::FormShow() {
  // Showing the window again (after it was minimised, say) is no new start.
  if (shown_) return;
  shown_ = true;

  TMain& main = p_.main;
  MainState& state = main.State;
  state.ExePath = options_.exePath.toStdString();
  main.Memo1->appendPlainText(QString::fromLatin1(version::FileVersion));

  title_ = QString::fromLatin1(version::ProductName) + ' ' +
           QString::fromLatin1(version::ProductVersion);
  p_.about.VersLabel->setText(title_);
  main.setWindowTitle(title_);

  p_.ini.SetFileName(ToPath(options_.settingsDir) / "kestrel.ini");
  state.CrdFile = state.ExePath + "kestrel.crd";
  // File dialogs given no initial folder open in the current folder. Qt has no
  // global switch for that (it remembers the last folder instead), so the open
  // and save commands pass QDir::currentPath() then.

  p_.settings.SaveLoadConfig(false);

  QComboBox* ports = p_.config.cbComPort;
  ports->clear();
  ports->addItems(options_.portList ? options_.portList() : AvailablePortNames());
  // An index outside the list selects nothing; the stored value stays as it is.
  ports->setCurrentIndex(state.PortIndex >= 0 && state.PortIndex < ports->count() ? state.PortIndex
                                                                                  : -1);
  ShowSelectedPort(p_.config, *main.ComPane);

  main.Timer1->setSingleShot(true);
  main.Timer1->setInterval(100);
  main.Timer1->start();
}

void StartupHandlers::Startup() {
  p_.main.Timer1->stop();
  if (started_) return;
  started_ = true;
  p_.devices.SetupDevice();
  if (p_.boxes.Checked(Box::cbConAtStart)) Connect();
}

void StartupHandlers::FormClose() {
  // A tick still due must not set up the card while the program ends.
  p_.main.Timer1->stop();

  std::optional<std::string> failure;
  try {
    p_.settings.SaveLoadConfig(true);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The device section is written only once it has been read: before the
  // start-up tick the boxes hold the form's states, not the stored ones.
  if (started_) {
    try {
      p_.settings.SaveLoadDevice(true);
    } catch (const std::exception& e) {
      if (!failure) failure = e.what();
    }
  }
  if (p_.link.Connected()) p_.link.Disconnect();
  // One box, after the link is released, and the program ends all the same.
  if (failure) p_.errors.ShowError(*failure);
}

void StartupHandlers::ChgDev(int code) {
  try {
    p_.settings.SaveLoadDevice(true);
  } catch (const std::exception& e) {
    p_.errors.ShowError(e.what());
  }
  p_.main.State.Device = code;
  p_.devices.SetupDevice();
}

void StartupHandlers::ToggleConnection() {
  if (connecting_) return;
  if (p_.link.Connected()) {
    p_.link.Disconnect();
  } else {
    Connect();
  }
}

void StartupHandlers::ButConnectClick(bool down) {
  // The click has already changed the pressed state; an ignored one is undone.
  if (connecting_) {
    p_.main.ButConnect->setChecked(!down);
  } else if (down) {
    Connect();
  } else if (p_.link.Connected()) {
    p_.link.Disconnect();
  }
}

void StartupHandlers::Connect() {
  // The attempt lets window messages run while it waits for the programmer;
  // a second F11 or click then must not start or end a connection inside it.
  if (connecting_) return;
  const QScopedValueRollback<bool> busy(connecting_, true);
  p_.link.Connect();
}

}  // namespace kestrel
