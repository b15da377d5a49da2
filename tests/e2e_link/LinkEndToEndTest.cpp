// The link with its Qt parts (serial port, timer, clock, event pump, port
// list, the main window and settings dialog it mirrors, the progress window) against the emulator
// on a pseudo-terminal, in real time.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "config/TConfig.h"
#include "link/QvCommands.h"
#include "link/TCom.h"
#include "mainwindow/Led.h"
#include "mainwindow/MainLinkWindow.h"
#include "mainwindow/TMain.h"
#include "progress/ActionsView.h"
#include "progress/ActionsWindow.h"
#include "qtlink/QtPortList.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtTimer.h"
#include "qvsim/PtyServer.h"
#include "resources/Resources.h"
#include "support/ActionsAndLink.h"
#include "support/LinkFakes.h"
#include "support/RecordingDialogs.h"

namespace kestrel {
namespace {

// The windows' controls the link mirrors, and the link itself.
struct Workbench {
  TMain main;
  TConfig config{&main};
  QToolButton& ButConnect = *main.ButConnect;
  QAction &ActRead = *main.ActRead, &ActProg = *main.ActProg, &ActErase = *main.ActErase,
          &ActVerify = *main.ActVerify, &ActBlankChk = *main.ActBlankChk;
  QComboBox& cbComPort = *config.cbComPort;
  QCheckBox& cbLoadAtCon = *config.cbLoadAtCon;
  QLabel& QvPane = *main.QvPane;
  bool lamp = false;
  int lampChanges = 0;
  int fastOpens = 0;

  ActionsWindow actions;
  ActionsView actionsView{actions};
  ActionsStandIns actionsParts;
  RecordingDialogs actionsDialogs;
  QtSerialPort port;
  QtTimer tim1;
  QtClock clock;
  QtEventPump pump;
  RecordingErrors errors;
  MainLinkWindow view{main, config};
  std::unique_ptr<ActionsAndLink> link;
  TCom* com = nullptr;

  Workbench() {
    QObject::connect(main.Led1, &Led::LitChanged, [this](bool on) {
      lampChanges += on != lamp;
      lamp = on;
    });
    QObject::connect(main.FastOpen, &QAction::triggered, [this] { ++fastOpens; });
    link = std::make_unique<ActionsAndLink>(
        ActionsAndLink::Platform{actionsView, *actions.Timer1, port, tim1, clock, pump, view,
                                 errors, actionsDialogs},
        actionsParts);
    com = &link->com;
    tim1.SetCallback([this] { com->KeepAlive(); });
  }

  void Select(const QString& path) {
    cbComPort.clear();
    cbComPort.addItems(AvailablePortNames());
    cbComPort.setCurrentIndex(cbComPort.findText(path));
  }

  bool DeviceActionsEnabled() const {
    return ActRead.isEnabled() && ActProg.isEnabled() && ActErase.isEnabled() &&
           ActVerify.isEnabled() && ActBlankChk.isEnabled();
  }
  void ExpectOnline() {
    EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
    EXPECT_TRUE(port.Connected());
    EXPECT_TRUE(ButConnect.isChecked());
    EXPECT_TRUE(DeviceActionsEnabled());
    EXPECT_FALSE(cbComPort.isEnabled());
    EXPECT_TRUE(com->Tim1.Enabled());
    EXPECT_FALSE(actions.isVisible());
  }
  void ExpectClosed() {
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(lamp);
    EXPECT_FALSE(ButConnect.isChecked());
    EXPECT_FALSE(ActRead.isEnabled());
    EXPECT_FALSE(ActBlankChk.isEnabled());
    EXPECT_TRUE(cbComPort.isEnabled());
    EXPECT_TRUE(QvPane.text().isEmpty());
    EXPECT_FALSE(com->Tim1.Enabled());
  }
};

// The emulator program lists itself where the port list looks.
class EmulatorProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    program.start(QStringLiteral(QVSIM_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForReadyRead(10000));
    path = QString::fromUtf8(program.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith('/')) << path.toStdString();
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.terminate();
      program.waitForFinished(10000);
    }
  }

  QTemporaryDir runtime;
  QProcess program;
  QString path;
};

TEST_F(EmulatorProgram, ConnectUploadBinaryModeKeepAliveDisconnect) {
  const QStringList ports = AvailablePortNames();
  ASSERT_TRUE(ports.contains(path));
  EXPECT_EQ(ports.indexOf(path), static_cast<int>(QSerialPortInfo::availablePorts().size()))
      << "the machine's ports come first";

  Workbench wb;
  wb.Select(path);
  wb.cbLoadAtCon.setChecked(true);

  // The program's emulator runs older firmware: the first connection uploads.
  wb.com->Connect();
  wb.ExpectOnline();
  EXPECT_TRUE(wb.com->IsQv2000);
  EXPECT_EQ(wb.QvPane.text().toStdString(),
            "QV2000 Smartcard Programmer * Quorvalis Systems *  Serial: 00001234");
  EXPECT_EQ(wb.actions.windowTitle().toStdString(), "Uploading to QV2000...");
  EXPECT_EQ(wb.actions.ProgBar->maximum(), 1428);
  EXPECT_EQ(wb.actions.ProgBar->value(), 1428);
  // The bare progress window: no Abort, no step label, the bar with its percentage.
  EXPECT_FALSE(wb.actions.ButCancel->isEnabled());
  EXPECT_TRUE(wb.actions.Lab1->isHidden());
  EXPECT_FALSE(wb.actions.ProgBar->isHidden());
  EXPECT_TRUE(wb.actions.ProgBar->isTextVisible());
  EXPECT_EQ(wb.actions.ProgBar->y(), 26);
  EXPECT_FALSE(wb.actions.isModal());
  EXPECT_EQ(wb.fastOpens, 1);

  // Binary mode: one transaction each.
  std::string reply;
  const qv::Command k = qv::CardStatus();
  EXPECT_EQ(wb.com->SendCommand(k.text, reply, k.wait), 1);
  EXPECT_EQ(reply, "0");
  const qv::Command r = qv::PicReadProgram();
  EXPECT_EQ(wb.com->SendCommand(r.text, reply, r.wait), 4);
  EXPECT_TRUE(qv::JudgeHex(4, reply, qv::kWordReplyLen).ok());
  const qv::Command d = qv::DisplayIndex(0x3F);
  EXPECT_EQ(wb.com->SendCommand(d.text, reply, d.wait), 0);

  // Idle: the keep-alive ticks and is answered; the lamp blinks.
  const int lampBefore = wb.lampChanges;
  QTest::qWait(2600);
  EXPECT_GE(wb.lampChanges - lampBefore, 2);
  EXPECT_EQ(wb.com->AliveMisses, 0);
  wb.ExpectOnline();

  wb.com->Disconnect();
  wb.ExpectClosed();

  // The upload took: the next connection finds the firmware current.
  wb.actions.ProgBar->setValue(0);
  wb.cbLoadAtCon.setChecked(false);
  wb.com->Connect();
  wb.ExpectOnline();
  EXPECT_EQ(wb.actions.ProgBar->value(), 0);
  EXPECT_EQ(wb.com->SendCommand(k.text, reply, k.wait), 1);
  wb.com->Disconnect();
  wb.ExpectClosed();
  EXPECT_EQ(wb.fastOpens, 1);

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_FALSE(AvailablePortNames().contains(path)) << "the program takes its entry away";
}

// The same line with the engine in this process, so faults can be switched.
class EmulatorThread : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Open());
    server.Start();
    qputenv("KESTREL_EXTRA_PORTS", QByteArray::fromStdString(server.Path()));
    wb.Select(QString::fromStdString(server.Path()));
  }
  void TearDown() override {
    wb.com->Disconnect();
    server.Stop();
    qunsetenv("KESTREL_EXTRA_PORTS");
  }

  qvsim::PtyServer server{qvsim::SimConfig{}, /*pace=*/true};
  Workbench wb;
};

TEST_F(EmulatorThread, KeepAliveLossClosesTheLinkSilently) {
  wb.com->Connect();
  wb.ExpectOnline();
  server.WithSim([](qvsim::QvSim& sim) { return sim.Config().missKeepAlives = qvsim::kForever; });
  QTest::qWait(2600);
  EXPECT_TRUE(wb.errors.Messages.empty());
  wb.ExpectClosed();
}

TEST_F(EmulatorThread, VanishingPortIsReportedOnceAndClosed) {
  wb.com->Connect();
  wb.ExpectOnline();
  server.Vanish();
  QTest::qWait(2600);
  ASSERT_EQ(wb.errors.Messages.size(), 1u);
  EXPECT_NE(wb.errors.Messages[0].find(" (win error code: "), std::string::npos);
  wb.ExpectClosed();
}

TEST_F(EmulatorThread, NoPortSelected) {
  wb.cbComPort.setCurrentIndex(-1);
  wb.com->Connect();
  ASSERT_EQ(wb.errors.Messages.size(), 1u);
  EXPECT_EQ(
      wb.errors.Messages[0].rfind(
          "Can't connect to Programmer\rErrorcode: Unable to open com port (win error code: ", 0),
      0u);
  wb.ExpectClosed();
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
