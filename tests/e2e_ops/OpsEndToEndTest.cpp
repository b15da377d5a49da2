// Program and Read of a card 11 end to end: the operations core and the link
// with the Qt serial port, timers, clock and event pump, against the emulator
// program on a pseudo-terminal, in real time at the line's pace.

#include <gtest/gtest.h>

#include <QProcess>
#include <string>
#include <vector>

#include "qtlink/QtSerialPort.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtTimer.h"
#include "state/Boxes.h"
#include "support/ActionsAndLink.h"
#include "support/LinkFakes.h"
#include "support/LoopActionsView.h"
#include "support/RecordingErrors.h"

namespace kestrel {
namespace {

// Far beyond the few seconds one operation takes here.
constexpr int kOperationLimitMs = 60000;

class OkDialogs : public IDialogs {
 public:
  void MessageBeep(unsigned) override {}
  int MessageBox(const std::string& caption, const std::string& text, MsgType, unsigned) override {
    Texts.push_back(caption + ": " + text);
    return mrOK;
  }
  std::vector<std::string> Texts;
};

// The emulator program with a card 11 in its slot, and the core composed as
// the program composes it, with recording windows. Every box starts on: all
// memories, verify, warnings, card wait, erase.
class OperationsOverPty : public ::testing::Test, protected ActionsStandIns {
 protected:
  void SetUp() override {
    // Runs the carried firmware already, so connecting uploads nothing.
    program.start(QStringLiteral(QVSIM_PROGRAM),
                  {"--card", "11", "--stamp", "101004", "--no-registry"});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForReadyRead(10000));
    const QString path = QString::fromUtf8(program.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith('/')) << path.toStdString();

    tim1.SetCallback([this] { com.KeepAlive(); });
    timer1.SetCallback([this] { actions.Startup(); });
    main.Device = 11;
    devices.SetupDevice();
    boxes.SetChecked(Box::cbSoundReady, false);
    linkView.PortName = path.toStdString();
    com.Connect();
    ASSERT_EQ(errors.Messages, std::vector<std::string>{});
    ASSERT_TRUE(port.Connected());
  }
  void TearDown() override {
    com.Disconnect();
    if (program.state() != QProcess::NotRunning) {
      program.terminate();
      program.waitForFinished(10000);
    }
  }

  QProcess program;
  QtSerialPort port;
  QtTimer tim1;
  QtTimer timer1;
  QtClock clock;
  QtEventPump pump;
  RecordingLinkView linkView;
  RecordingErrors errors;
  LoopActionsView view{kOperationLimitMs};
  OkDialogs dialogs;
  ActionsAndLink link{{view, timer1, port, tim1, clock, pump, linkView, errors, dialogs}, *this};
  TActions& actions = link.actions;
  TCom& com = link.com;
};

void Fill(TBufArray& buf, std::size_t size, unsigned mask, unsigned seed) {
  buf.resize(size);
  for (std::size_t i = 0; i < size; ++i)
    buf[i] = static_cast<std::uint16_t>((i * 37 + seed) & mask);
}

TEST_F(OperationsOverPty, ProgramThenReadBackAPartialImage) {
  // The first elements of each memory keep the run to seconds; the loader
  // install, the erase, the automatic verify and the configuration run whole.
  Fill(devices.ProgBuf, 96, 0x3FFF, 3);
  Fill(devices.DataBuf, 24, 0xFF, 5);
  Fill(devices.EepBuf, 80, 0xFF, 7);
  devices.CfgIds = {0x0001, 0x0203, 0x0405, 0x3FFF};
  devices.CfgWord = 0x3FF1;  // code protection off
  devices.ShowDs9Config();
  const TBufArray prog = devices.ProgBuf, data = devices.DataBuf, eep = devices.EepBuf,
                  ids = devices.CfgIds;
  const std::uint16_t cfg = devices.CfgWord;

  actions.Execute(akProgram);
  EXPECT_FALSE(view.Hung);
  EXPECT_EQ(errors.Messages, std::vector<std::string>{});
  EXPECT_FALSE(actions.Aborted);
  ASSERT_FALSE(view.Labels.empty());
  EXPECT_EQ(view.Labels.back(), "READY");
  EXPECT_EQ(view.Closes, 1);

  for (TBufArray* b : {&devices.ProgBuf, &devices.DataBuf, &devices.EepBuf, &devices.CfgIds})
    std::fill(b->begin(), b->end(), 0);
  devices.CfgWord = 0;
  view.Labels.clear();

  actions.Execute(akRead);
  EXPECT_FALSE(view.Hung);
  EXPECT_EQ(errors.Messages, std::vector<std::string>{});
  EXPECT_FALSE(actions.Aborted);
  ASSERT_FALSE(view.Labels.empty());
  EXPECT_EQ(view.Labels.back(), "READY");
  // Reading the EEPROM installs the loader over the controller's program.
  EXPECT_EQ(dialogs.Texts,
            std::vector<std::string>{"Warning!: Contents of controller will be lost\r\r"});
  EXPECT_EQ(devices.ProgBuf, prog);
  EXPECT_EQ(devices.DataBuf, data);
  EXPECT_EQ(devices.EepBuf, eep);
  EXPECT_EQ(devices.CfgIds, ids);
  EXPECT_EQ(devices.CfgWord, cfg);
  EXPECT_TRUE(port.Connected());
}

}  // namespace
}  // namespace kestrel
