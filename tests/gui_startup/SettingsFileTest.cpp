// Settings files the program did not write itself: a Windows program's, and
// values that are not what the program would write.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "StartupRig.h"
#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "mainwindow/TMain.h"

namespace kestrel::test {
namespace {

// True when every line of want appears in got, in the same order.
bool KeptInOrder(const std::vector<std::string>& want, const std::vector<std::string>& got,
                 std::string& missing) {
  std::size_t at = 0;
  for (const std::string& line : want) {
    while (at < got.size() && got[at] != line) ++at;
    if (at == got.size()) {
      missing = line;
      return false;
    }
    ++at;
  }
  return true;
}

TEST_F(StartupTest, AWindowsWrittenFileIsReadAndEveryLineOfItKept) {
  const std::vector<std::string> original = {
      "; settings of the old program",
      "[config]",
      "VERSION=2.3.0.0",
      "port=1",
      "AUTOCONN=0",
      "soundfinish=0",
      "ProgVerify=2",
      "SmartAutostart=yes",
      "Device=21",
      "Open1File=C:\\Cards\\my card, v2.hex",
      "Extra=keep me, please",
      "",
      "[Unknown Section]",
      "Foo = Bar",
      "no equals sign here",
      "",
      "[dev_21]",
      "DeviceName=whatever",
      "progmem=0",
      "EepMem=0",
      "load1_1=C:\\Cards\\a b.hex",
      "LOCKBIT1=0",
      "Custom=1",
  };
  std::string text;
  for (const std::string& line : original) text += line + "\r\n";
  WriteIni(text);

  auto app = Make();
  Start(*app);
  TMain& main = app->Main();
  TConfig& config = app->Config();
  EXPECT_EQ(config.cbComPort->currentIndex(), 1);
  EXPECT_EQ(main.ComPane->text(), "COM2");
  EXPECT_FALSE(config.cbSoundReady->isChecked());
  EXPECT_TRUE(config.cbVerify->isChecked()) << "any number but 0 is checked";
  EXPECT_TRUE(config.cbSmartAuto->isChecked()) << "no number: the default";
  EXPECT_EQ(link_.connects, 0);
  EXPECT_EQ(main.State.Device, 21);
  EXPECT_EQ(main.State.OpenFile[1], "C:\\Cards\\my card, v2.hex");
  EXPECT_EQ(main.State.RecentFiles[1][1], "C:\\Cards\\a b.hex");
  EXPECT_FALSE(main.cbProgMem->isChecked());
  EXPECT_FALSE(main.cbEepMem->isChecked());
  EXPECT_TRUE(main.cbDataMem->isChecked());
  EXPECT_FALSE(main.cbLockBit1->isChecked());
  EXPECT_TRUE(main.cbLockBit2->isChecked());
  Close(*app);

  const std::string after = ReadIni();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == '\n') {
      ASSERT_TRUE(i > 0 && after[i - 1] == '\r') << "a bare LF at " << i;
    }
  }
  // Values the program owns are rewritten in place, under the file's own spelling.
  std::vector<std::string> want = original;
  for (std::string& line : want) {
    if (line == "VERSION=2.3.0.0") line = "VERSION=2.4.1.0";
    if (line == "ProgVerify=2") line = "ProgVerify=1";
    if (line == "SmartAutostart=yes") line = "SmartAutostart=1";
    if (line == "DeviceName=whatever") line = "DeviceName=AVR-JUPITER (AT90S8535 + 24C64)";
  }
  std::string missing;
  EXPECT_TRUE(KeptInOrder(want, Lines(after), missing)) << "lost: " << missing << "\n" << after;
  // Keys the file lacked are added to their own section.
  EXPECT_EQ(ValueOf(after, "Config", "EnableWarnings"), "1");
  EXPECT_EQ(ValueOf(after, "DEV_21", "AVRFuse1"), "1");
  EXPECT_EQ(KeysOf(after, "Config").size(), 17u);  // the 16 and Extra
}

TEST_F(StartupTest, GarbageValuesGiveTheDefaultsWithoutAFault) {
  struct Case {
    const char* config;
    int device;
    int portSelected;
    bool soundReady;
  };
  const Case cases[] = {
      {"Port=abc\r\nDevice=xyz\r\nSoundFinish=yes", 10, 0, true},
      {"Port=99999999999999999999\r\nDevice=-99999999999999\r\nSoundFinish=", 10, 0, true},
      {"Port=1x\r\nDevice=0x15\r\nSoundFinish=0.0", 10, 0, true},
      {"Port= 2 \r\nDevice=\r\nSoundFinish=-1", 10, 2, true},
      {"Port=2\r\nDevice=13\r\nSoundFinish=0", 13, 2, false},
      {"Port=2\r\nDevice=2147483647\r\nSoundFinish=0", 2147483647, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    WriteIni(std::string("[Config]\r\n") + c.config + "\r\n[DEV_13]\r\nProgMem=maybe\r\n");
    auto app = Make();
    Start(*app);
    TMain& main = app->Main();
    EXPECT_EQ(main.State.Device, c.device);
    EXPECT_EQ(app->Config().cbComPort->currentIndex(), c.portSelected);
    EXPECT_EQ(app->Config().cbSoundReady->isChecked(), c.soundReady);
    EXPECT_TRUE(main.cbProgMem->isChecked());
    // A code outside the catalogue keeps the buffers as they were: empty.
    const TDevices& devices = app->Devices();
    if (c.device != 10) {
      EXPECT_TRUE(devices.ProgBuf.empty());
    }
    Close(*app);
    EXPECT_TRUE(dialogs_.Boxes.empty());
    if (c.device == 13) {
      EXPECT_EQ(ValueOf(ReadIni(), "DEV_13", "ProgMem"), "1");
    }
  }
}

}  // namespace
}  // namespace kestrel::test
