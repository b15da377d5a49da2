// Start-up and shut-down of the whole window set, with a real settings file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "StartupRig.h"
#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"
#include "startup/KestrelApplication.h"

namespace kestrel::test {
namespace {

QAction* DeviceRow(TMain& main, int code) {
  for (QAction* row : main.DeviceItems()) {
    if (!row->isSeparator() && TMain::Tag(row) == code) return row;
  }
  return nullptr;
}

TEST_F(StartupTest, WithoutSettingsFileCardTenIsSetUpWithTheDefaults) {
  auto app = Make();
  EXPECT_EQ(app->Title(), "KESTREL");
  Start(*app);
  TMain& main = app->Main();
  TConfig& config = app->Config();

  EXPECT_EQ(main.State.Device, 10);
  EXPECT_EQ(main.DevPane->text(), "MARVENTA PIC (PIC16F84 + 24C16)");
  ASSERT_FALSE(main.DeviceItems().isEmpty());
  EXPECT_TRUE(main.DeviceItems().first()->isChecked());
  EXPECT_EQ(main.PageCtl->tabText(main.PageCtl->indexOf(main.Pg1)), "PIC 16F84");
  const TDevices& devices = app->Devices();
  ASSERT_EQ(devices.ProgBuf.size(), 1024u);
  EXPECT_TRUE(std::all_of(devices.ProgBuf.begin(), devices.ProgBuf.end(),
                          [](std::uint16_t w) { return w == 0x3FFF; }));
  EXPECT_EQ(main.eCfg0->text(), "3FFF");
  EXPECT_TRUE(main.ActOpen2->isVisible());
  EXPECT_FALSE(main.ActOpen3->isVisible());

  // Options: three on, four off; the Enable group all on.
  EXPECT_TRUE(config.cbSoundReady->isChecked());
  EXPECT_TRUE(config.cbSmartAuto->isChecked());
  EXPECT_TRUE(config.cbWarnEnable->isChecked());
  EXPECT_FALSE(config.cbConAtStart->isChecked());
  EXPECT_FALSE(config.cbLoadAtCon->isChecked());
  EXPECT_FALSE(config.cbVerify->isChecked());
  EXPECT_FALSE(config.cbAlwaysErase->isChecked());
  for (QCheckBox* box : {main.cbProgMem, main.cbDataMem, main.cbConfig, main.cbEepMem}) {
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  }

  EXPECT_EQ(config.cbComPort->count(), 3);
  EXPECT_EQ(config.cbComPort->currentIndex(), 0);
  EXPECT_EQ(main.ComPane->text(), "COM1");
  EXPECT_EQ(link_.connects, 0);

  // One title everywhere.
  EXPECT_EQ(app->Title(), "KESTREL 2.4");
  EXPECT_EQ(main.windowTitle(), app->Title());
  EXPECT_EQ(app->About().VersLabel->text(), app->Title());
  EXPECT_TRUE(main.Memo1->toPlainText().contains("2.4.1.0"));
  EXPECT_EQ(main.State.ExePath, Dir().toStdString());
  EXPECT_EQ(main.State.CrdFile, (Dir() + "kestrel.crd").toStdString());

  EXPECT_TRUE(ReadIni().empty()) << "nothing is written before the end";
  Close(*app);
  EXPECT_TRUE(dialogs_.Boxes.empty());

  const std::string ini = ReadIni();
  EXPECT_EQ(KeysOf(ini, "Config"),
            (std::vector<std::string>{"Version", "Port", "AutoConn", "AutoLoad", "SoundFinish",
                                      "ProgVerify", "AlwaysErase", "SmartAutostart",
                                      "EnableWarnings", "Device", "Open1File", "Open1Filter",
                                      "Open2File", "Open2Filter", "Open3File", "Open3Filter"}));
  EXPECT_EQ(ValueOf(ini, "Config", "Version"), "2.4.1.0");
  EXPECT_EQ(ValueOf(ini, "Config", "SoundFinish"), "1");
  EXPECT_EQ(ValueOf(ini, "Config", "AutoConn"), "0");
  EXPECT_EQ(KeysOf(ini, "DEV_10"),
            (std::vector<std::string>{"DeviceName", "ProgMem", "DataMem", "Config", "EepMem"}));
  EXPECT_EQ(ValueOf(ini, "DEV_10", "DeviceName"), "MARVENTA PIC (PIC16F84 + 24C16)");
}

TEST_F(StartupTest, NoPortsOrAStoredPortBeyondTheListSelectsNone) {
  struct Case {
    const char* name;
    QStringList ports;
    const char* port;
  };
  const Case cases[] = {
      {"index 5 of three", {"COM1", "COM2", "COM3"}, "5"},
      {"saved with none selected", {"COM1", "COM2", "COM3"}, "-1"},
      {"no ports at all", {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ports_ = c.ports;
    WriteIni(std::string("[Config]\nPort=") + c.port + "\n");
    auto app = Make();
    Start(*app);
    EXPECT_EQ(app->Config().cbComPort->currentIndex(), -1);
    EXPECT_EQ(app->Main().ComPane->text(), "");
    Close(*app);
    // Not changed by the start-up: written back as it was.
    EXPECT_EQ(ValueOf(ReadIni(), "Config", "Port"), c.port);
    EXPECT_TRUE(dialogs_.Boxes.empty());
  }
}

TEST_F(StartupTest, ConnectsAtStartupOnlyWhenSetAndOnlyOnceTheCardIsSetUp) {
  for (const bool autoConn : {false, true}) {
    SCOPED_TRACE(autoConn ? "AutoConn=1" : "AutoConn=0");
    link_ = FakeLink();
    WriteIni(std::string("[Config]\r\nAutoConn=") + (autoConn ? "1" : "0") + "\r\n");
    auto app = Make();
    bool visibleAtConnect = false;
    QString cardAtConnect;
    link_.onConnect = [&] {
      visibleAtConnect = app->Main().isVisible();
      cardAtConnect = app->Main().DevPane->text();
    };
    app->Main().show();
    EXPECT_EQ(link_.connects, 0) << "not from the show handler";
    EXPECT_TRUE(app->Main().Timer1->isActive());
    Start(*app);
    EXPECT_FALSE(app->Main().Timer1->isActive());
    // A second show (after minimising, say) is no new start.
    app->Main().hide();
    app->Main().show();
    QTest::qWait(150);
    EXPECT_EQ(link_.connects, autoConn ? 1 : 0);
    if (autoConn) {
      EXPECT_TRUE(visibleAtConnect);
      EXPECT_EQ(cardAtConnect, "MARVENTA PIC (PIC16F84 + 24C16)");
    }
    Close(*app);
    EXPECT_EQ(link_.disconnects, 0) << "a closed port is left alone";
  }
}

TEST_F(StartupTest, F11AndTheConnectButtonAreIgnoredWhileAConnectionIsBeingMade) {
  auto app = Make();
  Start(*app);
  TMain& main = app->Main();
  link_.onConnect = [&] {
    // What the user can do while the attempt lets window messages run.
    emit main.KeyDown(Qt::Key_F11, Qt::NoModifier);
    main.ButConnect->click();
    link_.connected = true;
  };
  emit main.KeyDown(Qt::Key_F11, Qt::NoModifier);
  EXPECT_EQ(link_.connects, 1);
  EXPECT_EQ(link_.disconnects, 0);
  EXPECT_FALSE(main.ButConnect->isChecked()) << "the ignored click is undone";
  emit main.KeyDown(Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(link_.disconnects, 1);
  Close(*app);
}

TEST_F(StartupTest, ClosingWhileConnectedWritesTheSettingsFirstThenReleasesTheLink) {
  auto app = Make();
  Start(*app);
  link_.connected = true;
  std::string iniAtDisconnect;
  link_.onDisconnect = [&] { iniAtDisconnect = ReadIni(); };
  Close(*app);
  EXPECT_EQ(link_.disconnects, 1);
  EXPECT_EQ(KeysOf(iniAtDisconnect, "Config").size(), 16u);
  EXPECT_EQ(KeysOf(iniAtDisconnect, "DEV_10").size(), 5u);
}

TEST_F(StartupTest, SettingsMadeInOneRunAreThereInTheNext) {
  {
    auto app = Make();
    Start(*app);
    TMain& main = app->Main();
    app->Config().cbVerify->setChecked(true);
    app->Config().cbSoundReady->setChecked(false);
    main.cbDataMem->setChecked(false);  // card 10's section, left below
    QAction* row = DeviceRow(main, 21);
    ASSERT_NE(row, nullptr);
    row->trigger();
    ASSERT_EQ(main.State.Device, 21);
    EXPECT_EQ(main.DevPane->text(), "AVR-JUPITER (AT90S8535 + 24C64)");
    EXPECT_TRUE(main.cbDataMem->isChecked()) << "card 21's own section (defaults) is read";
    main.cbLockBit1->setChecked(false);
    main.State.RecentFiles[1][1] = "/cards/jupiter.hex";
    main.State.RecentFiles[3][1] = "/cards/jupiter-eep.bin";
    main.State.OpenFile[1] = "/cards/last, with comma.hex";
    main.State.OpenFilter[1] = 2;
    Close(*app);
  }
  const std::string ini = ReadIni();
  EXPECT_EQ(ValueOf(ini, "DEV_10", "DataMem"), "0");
  EXPECT_EQ(ValueOf(ini, "DEV_21", "Load1_1"), "/cards/jupiter.hex");
  EXPECT_EQ(ValueOf(ini, "DEV_10", "Lockbit1"), "<none>") << "no AVR keys for a PIC card";

  auto app = Make();
  Start(*app);
  TMain& main = app->Main();
  EXPECT_EQ(main.State.Device, 21);
  EXPECT_TRUE(app->Config().cbVerify->isChecked());
  EXPECT_FALSE(app->Config().cbSoundReady->isChecked());
  EXPECT_FALSE(main.cbLockBit1->isChecked());
  EXPECT_TRUE(main.cbLockBit2->isChecked());
  EXPECT_EQ(main.State.RecentFiles[1][1], "/cards/jupiter.hex");
  EXPECT_EQ(main.State.RecentFiles[3][1], "/cards/jupiter-eep.bin");
  EXPECT_EQ(main.State.OpenFile[1], "/cards/last, with comma.hex");
  EXPECT_EQ(main.State.OpenFilter[1], 2);
  Close(*app);
  EXPECT_TRUE(dialogs_.Boxes.empty());
}

TEST_F(StartupTest, EepromMemoryLocksTheControllerMemoriesOnLoaderCards) {
  // Card 11 reaches its EEPROM through the controller: a stored "EepMem" wins.
  WriteIni("[Config]\nDevice=11\n[DEV_11]\nProgMem=0\nDataMem=0\nConfig=1\nEepMem=1\n");
  auto app = Make();
  Start(*app);
  TMain& main = app->Main();
  ASSERT_EQ(main.State.Device, 11);
  for (QCheckBox* box : {main.cbProgMem, main.cbDataMem, main.cbConfig}) {
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  }
  main.cbEepMem->click();
  for (QCheckBox* box : {main.cbProgMem, main.cbDataMem, main.cbConfig}) {
    EXPECT_TRUE(box->isChecked()) << "cleared EEPROM leaves them checked";
    EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
  }
  // Card 10 has no loader: its boxes are its own.
  QAction* row = DeviceRow(main, 10);
  ASSERT_NE(row, nullptr);
  row->trigger();
  main.cbProgMem->setChecked(false);
  main.cbEepMem->click();
  main.cbEepMem->click();
  EXPECT_FALSE(main.cbProgMem->isChecked());
  EXPECT_TRUE(main.cbProgMem->isEnabled());
  Close(*app);
}

TEST_F(StartupTest, AFailedWriteAtExitShowsOneBoxNamingTheFileAndStillCloses) {
  auto app = Make();
  Start(*app);
  link_.connected = true;
  // The settings folder goes away under the running program (a removed stick).
  ASSERT_TRUE(QDir(dir_.path()).removeRecursively());
  Close(*app);
  ASSERT_EQ(dialogs_.Boxes.size(), 1u);
  EXPECT_EQ(dialogs_.Boxes[0].Caption, "Error");
  EXPECT_NE(dialogs_.Boxes[0].Text.find(IniPath()), std::string::npos) << dialogs_.Boxes[0].Text;
  EXPECT_FALSE(app->Main().isVisible());
  EXPECT_EQ(link_.disconnects, 1) << "the link is released all the same";
}

TEST_F(StartupTest, ClosingBeforeTheStartupTickLeavesTheCardSectionAlone) {
  WriteIni("[Config]\r\nDevice=21\r\n[DEV_21]\r\nProgMem=0\r\nLockbit1=0\r\n");
  auto app = Make();
  app->Main().show();
  ASSERT_FALSE(app->Started());
  Close(*app);
  QTest::qWait(150);
  EXPECT_FALSE(app->Started()) << "no set-up after the window has closed";
  const std::string ini = ReadIni();
  EXPECT_EQ(KeysOf(ini, "DEV_21"), (std::vector<std::string>{"ProgMem", "Lockbit1"}));
  EXPECT_EQ(ValueOf(ini, "DEV_21", "Lockbit1"), "0");
  EXPECT_EQ(KeysOf(ini, "Config").size(), 16u);
}

TEST_F(StartupTest, SettingsGoToTheSettingsFolderAndTheCrdFileStaysBesideTheProgram) {
  QTemporaryDir program;
  StartupOptions o = Options();
  o.exePath = program.path() + '/';
  auto app = std::make_unique<KestrelApp>(o);
  Start(*app);
  EXPECT_EQ(app->Main().State.CrdFile, (program.path() + "/kestrel.crd").toStdString());
  Close(*app);
  EXPECT_FALSE(QFileInfo::exists(program.path() + "/kestrel.ini"));
  EXPECT_EQ(KeysOf(ReadIni(), "Config").size(), 16u);
}

TEST_F(StartupTest, AnExceptionNoHandlerCaughtIsShownAndTheRunGoesOn) {
  std::vector<std::string> shown;
  GuiApp().SetErrorDisplay([&](const std::string& msg) { shown.push_back(msg); });
  bool after = false;
  QTimer::singleShot(0, [] { throw std::runtime_error("port has gone"); });
  QTimer::singleShot(1, [&] { after = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return after; }, 2000));
  GuiApp().SetErrorDisplay({});
  EXPECT_EQ(shown, std::vector<std::string>{"port has gone"});
}

}  // namespace
}  // namespace kestrel::test
