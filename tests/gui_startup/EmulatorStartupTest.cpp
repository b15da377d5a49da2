// The start-up connection and the shut-down through the real link, against the
// programmer emulator in this process.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <cstdint>

#include "StartupRig.h"
#include "link/TCom.h"
#include "mainwindow/Led.h"
#include "mainwindow/TMain.h"
#include "progress/ActionsWindow.h"
#include "qvsim/SimPort.h"

namespace kestrel::test {
namespace {

class EmulatorStartupTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Runs the firmware the program carries, so no upload is due.
    sim_.Config().stamp = {0x10, 0x10, 0x04};
    ports_ = {"QVSIM"};
  }
  std::unique_ptr<KestrelApp> MakeOnEmulator() {
    StartupOptions o = Options();
    o.link = nullptr;
    o.port = &port_;
    o.clock = &clock_;
    return std::make_unique<KestrelApp>(o);
  }

  qvsim::QvSim sim_;
  qvsim::VirtualClock clock_;
  qvsim::SimPort port_{sim_, clock_};
};

TEST_F(EmulatorStartupTest, ConnectsAtStartupAndReleasesThePortAfterSavingAtClose) {
  WriteIni("[Config]\r\nAutoConn=1\r\n");
  auto app = MakeOnEmulator();
  Start(*app);
  TMain& main = app->Main();
  EXPECT_TRUE(dialogs_.Boxes.empty()) << (dialogs_.Boxes.empty() ? "" : dialogs_.Boxes[0].Text);
  ASSERT_TRUE(port_.Connected());
  EXPECT_TRUE(port_.Rts());
  EXPECT_NE(main.QvPane->text().toStdString().find("QV2000"), std::string::npos);
  EXPECT_TRUE(main.Led1->Lit());
  EXPECT_TRUE(main.ButConnect->isChecked());
  EXPECT_TRUE(main.ActProg->isEnabled());

  Close(*app);
  EXPECT_FALSE(port_.Connected());
  EXPECT_FALSE(main.Led1->Lit());
  EXPECT_FALSE(main.ActProg->isEnabled());
  EXPECT_EQ(ValueOf(ReadIni(), "Config", "AutoConn"), "1");
  EXPECT_TRUE(dialogs_.Boxes.empty());
}

TEST_F(EmulatorStartupTest, AQv2000WithOtherFirmwareGetsTheCarriedImageOnConnecting) {
  WriteIni("[Config]\r\nAutoConn=1\r\n");
  sim_.Config().stamp = {0x10, 0x10, 0x03};
  auto app = MakeOnEmulator();
  Start(*app);
  EXPECT_TRUE(dialogs_.Boxes.empty()) << (dialogs_.Boxes.empty() ? "" : dialogs_.Boxes[0].Text);
  EXPECT_EQ(sim_.Upload(), qvsim::UploadStatus::Good);
  EXPECT_EQ(sim_.Stamp(), (std::array<std::uint8_t, 3>{0x10, 0x10, 0x04}));
  EXPECT_TRUE(port_.Connected());
  EXPECT_FALSE(app->ActionsWin().isVisible()) << "the progress window is gone again";
  Close(*app);
}

TEST_F(EmulatorStartupTest, TheConnectButtonAndF11ToggleTheLink) {
  auto app = MakeOnEmulator();
  Start(*app);
  TMain& main = app->Main();
  ASSERT_FALSE(port_.Connected());
  main.ButConnect->click();
  EXPECT_TRUE(port_.Connected());
  main.ButConnect->click();
  EXPECT_FALSE(port_.Connected());
  EXPECT_FALSE(main.ButConnect->isChecked());

  emit main.KeyDown(Qt::Key_F11, Qt::ShiftModifier);
  EXPECT_TRUE(port_.Connected());
  emit main.KeyDown(Qt::Key_F11, Qt::NoModifier);
  EXPECT_FALSE(port_.Connected());
  emit main.KeyDown(Qt::Key_F10, Qt::NoModifier);
  EXPECT_FALSE(port_.Connected());
  Close(*app);
}

TEST_F(EmulatorStartupTest, TheAppEndingWhileConnectedReleasesThePortFirst) {
  auto app = MakeOnEmulator();
  Start(*app);
  app->Main().ButConnect->click();
  ASSERT_TRUE(port_.Connected());
  app.reset();
  EXPECT_FALSE(port_.Connected());
  EXPECT_FALSE(port_.Rts());
}

TEST_F(EmulatorStartupTest, ASilentProgrammerAtStartupIsReportedAndTheWindowStaysUsable) {
  WriteIni("[Config]\r\nAutoConn=1\r\n");
  sim_.Config().silent = true;
  auto app = MakeOnEmulator();
  Start(*app);
  ASSERT_EQ(dialogs_.Boxes.size(), 1u);
  EXPECT_NE(dialogs_.Boxes[0].Text.find("Can't connect to Programmer"), std::string::npos);
  EXPECT_FALSE(port_.Connected());
  EXPECT_TRUE(app->Main().isVisible());
  EXPECT_EQ(app->Main().State.Device, 10) << "the card was set up before the attempt";
  Close(*app);
  EXPECT_EQ(dialogs_.Boxes.size(), 1u);
}

}  // namespace
}  // namespace kestrel::test
