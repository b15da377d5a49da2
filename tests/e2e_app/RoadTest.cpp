// The whole road a user takes, through the real windows and the Qt serial
// port to the emulator program on a pseudo-terminal: a first start without a
// settings file, a card type picked, a HEX file opened, connect, Program with
// verify, Read back into cleared buffers, save, exit; a second start that
// connects and reloads the last files by itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "link/TCom.h"
#include "mainwindow/TMain.h"
#include "platform/IDialogs.h"
#include "startup/KestrelApp.h"
#include "support/OffscreenApp.h"
#include "workbench/FileDialogs.h"
#include "workbench/MainCommands.h"

namespace kestrel {
namespace {

// Every box recorded; warnings answered OK.
struct Boxes : IDialogs {
  void MessageBeep(unsigned /*type*/) override {}
  int MessageBox(const std::string& /*caption*/, const std::string& text, MsgType type,
                 unsigned /*buttons*/) override {
    (type == MsgType::mtError ? errors : warnings).push_back(text);
    return type == MsgType::mtWarning ? mrOK : mrCancel;
  }
  std::vector<std::string> errors, warnings;
};

// The file dialogs answer with the names queued, in order.
struct Files : IFileDialogs {
  bool Execute(TFileDialog& dialog) override {
    if (names.empty()) return false;
    dialog.FileName = names.front();
    names.pop_front();
    return true;
  }
  bool ConfirmOverwrite(const std::string& /*fileName*/) override { return true; }
  std::deque<std::string> names;
};

std::vector<std::string> KeysOf(const std::string& text, const std::string& section) {
  std::vector<std::string> keys;
  bool in = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    if (!line.empty() && line[0] == '[') {
      in = line == "[" + section + "]";
    } else if (in && line.find('=') != std::string::npos) {
      keys.push_back(line);
    }
  }
  return keys;
}

class Road : public ::testing::Test {
 protected:
  void SetUp() override {
    OffscreenApp();
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    emulator_.start(QStringLiteral(QVSIM_PROGRAM),
                    {"--card", "22", "--stamp", "101004", "--no-pace"});
    ASSERT_TRUE(emulator_.waitForStarted(10000));
    ASSERT_TRUE(emulator_.waitForReadyRead(10000));
    pty_ = QString::fromUtf8(emulator_.readLine()).trimmed();
    ASSERT_TRUE(pty_.startsWith('/')) << pty_.toStdString();
  }
  void TearDown() override {
    emulator_.terminate();
    emulator_.waitForFinished(10000);
  }

  std::unique_ptr<KestrelApp> Start() {
    StartupOptions o;
    o.exePath = dir_.path() + '/';
    o.settingsDir = o.exePath;
    o.portList = [this] { return QStringList{pty_}; };
    o.dialogs = &boxes_;
    o.fileDialogs = &files_;
    auto app = std::make_unique<KestrelApp>(o);
    app->Main().show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->Started(); }, 10000));
    return app;
  }
  std::string Path(const std::string& name) const {
    return (dir_.path() + '/').toStdString() + name;
  }
  std::string Ini() const {
    std::ifstream in(Path("kestrel.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  QTemporaryDir dir_;
  QTemporaryDir runtime_;
  QProcess emulator_;
  QString pty_;
  Boxes boxes_;
  Files files_;
};

TEST_F(Road, FromAFirstStartToAFastOpenOnTheNext) {
  const std::string hex = Path("card.hex");
  {
    std::ofstream out(hex, std::ios::binary);
    out << ":0400000034127856E8\r\n:00000001FF\r\n";
  }
  ASSERT_FALSE(QFile::exists(QString::fromStdString(Path("kestrel.ini"))));

  auto app = Start();
  TMain& main = app->Main();
  TConfig& config = app->Config();
  TDevices& d = app->Devices();
  // The settings of this road.
  for (QCheckBox* box : {config.cbVerify, config.cbConAtStart, config.cbLoadAtCon}) {
    box->setChecked(true);
  }
  for (QAction* item : main.DeviceItems()) {
    if (TMain::Tag(item) == 22) item->trigger();
  }
  QCoreApplication::processEvents();
  ASSERT_EQ(main.State.Device, 22);
  // Lock bits left off, so the card can be read back.
  main.cbLockBit1->setChecked(false);
  main.cbLockBit2->setChecked(false);

  files_.names = {hex};
  main.ActOpen1->trigger();
  ASSERT_EQ(d.ProgBuf[0], 0x1234);
  ASSERT_EQ(d.ProgBuf[1], 0x5678);

  main.ButConnect->click();
  ASSERT_TRUE(app->Com().CPort.Connected()) << (boxes_.errors.empty() ? "" : boxes_.errors[0]);
  main.ActProg->trigger();
  EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors[0];
  const TBufArray prog = d.ProgBuf, data = d.DataBuf, eep = d.EepBuf;

  // Cleared through the fill menus, then read back.
  for (int grid = 1; grid <= 3; ++grid) {
    app->Commands().GridContextPopup(grid);
    main.Fill00->trigger();
  }
  ASSERT_EQ(d.ProgBuf[0], 0);
  main.ActRead->trigger();
  EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors[0];
  EXPECT_EQ(d.ProgBuf, prog);
  EXPECT_EQ(d.DataBuf, data);
  EXPECT_EQ(d.EepBuf, eep);

  files_.names = {Path("saved.hex")};
  main.ActSave1->trigger();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("saved.hex"))));
  main.ActExit->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(app->Com().CPort.Connected());
  app.reset();

  const std::string ini = Ini();
  ASSERT_FALSE(KeysOf(ini, "Config").empty()) << ini;
  ASSERT_FALSE(KeysOf(ini, "DEV_22").empty()) << ini;
  EXPECT_TRUE(KeysOf(ini, "Config").at(0).starts_with("Version="));
  EXPECT_TRUE(KeysOf(ini, "DEV_22").at(0).starts_with("DeviceName=AVR-CARD"));
  EXPECT_EQ(KeysOf(ini, "Config"),
            (std::vector<std::string>{
                "Version=" + KeysOf(ini, "Config").at(0).substr(8), "Port=0", "AutoConn=1",
                "AutoLoad=1", "SoundFinish=1", "ProgVerify=1", "AlwaysErase=0", "SmartAutostart=1",
                "EnableWarnings=1", "Device=22", "Open1File=" + hex, "Open1Filter=1",
                "Open2File=", "Open2Filter=1", "Open3File=", "Open3Filter=1"}));
  EXPECT_EQ(KeysOf(ini, "DEV_22"),
            (std::vector<std::string>{"DeviceName=" + KeysOf(ini, "DEV_22").at(0).substr(11),
                                      "ProgMem=1", "DataMem=1", "Config=1", "EepMem=1",
                                      "Load1_1=" + hex, "Lockbit1=0", "Lockbit2=0", "AVRFuse1=1"}));
  EXPECT_FALSE(KeysOf(ini, "DEV_10").empty()) << "the card type left has its section";

  // The next start connects by itself and loads the last file.
  auto again = Start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return again->Devices().ProgBuf[0] == 0x1234; }, 10000));
  EXPECT_TRUE(again->Com().CPort.Connected());
  EXPECT_EQ(again->Main().State.Device, 22);
  EXPECT_EQ(again->Devices().ProgBuf[1], 0x5678);
  EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors[0];
  again->Main().close();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace kestrel
