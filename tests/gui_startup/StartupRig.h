#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/IDialogs.h"
#include "startup/IStartupLink.h"
#include "startup/KestrelApp.h"
#include "startup/KestrelApplication.h"
#include "support/OffscreenApp.h"
#include "support/RecordingDialogs.h"

namespace kestrel::test {

inline KestrelApplication& GuiApp() { return OffscreenApp<KestrelApplication>(); }

// A link that only counts; the hooks see the program at the moment of the call.
class FakeLink : public IStartupLink {
 public:
  void Connect() override {
    ++connects;
    if (onConnect) onConnect();
  }
  void Disconnect() override {
    ++disconnects;
    if (onDisconnect) onDisconnect();
    connected = false;
  }
  bool Connected() const override { return connected; }

  int connects = 0;
  int disconnects = 0;
  bool connected = false;
  std::function<void()> onConnect;
  std::function<void()> onDisconnect;
};

// A program folder that is also the settings folder, three ports, recorded
// boxes and a fake link.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QString Dir() const { return dir_.path() + '/'; }
  std::string IniPath() const { return (Dir() + "kestrel.ini").toStdString(); }
  std::string ReadIni() const;
  void WriteIni(const std::string& text) const;

  StartupOptions Options();
  std::unique_ptr<KestrelApp> Make() { return std::make_unique<KestrelApp>(Options()); }
  // Shows the main window and waits for the start-up tick.
  static void Start(KestrelApp& app);
  static void Close(KestrelApp& app);

  QTemporaryDir dir_;
  QStringList ports_{"COM1", "COM2", "COM3"};
  RecordingDialogs dialogs_;
  FakeLink link_;
};

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// The keys of one section, in file order (section matched without case).
std::vector<std::string> KeysOf(const std::string& text, const std::string& section);
// The value of a key in a section; "<none>" when it is missing.
std::string ValueOf(const std::string& text, const std::string& section, const std::string& key);

}  // namespace kestrel::test
