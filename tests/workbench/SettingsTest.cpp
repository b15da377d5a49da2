#include "workbench/Settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "devices/Types.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"
#include "support/TempDirTest.h"
#include "workbench/EnableBoxes.h"
#include "workbench/IniFile.h"

namespace kestrel {
namespace {

// Every box clear, so what a read sets shows against the defaults.
RecordingBoxes ClearBoxes() {
  RecordingBoxes boxes;
  for (int b = 0; b <= static_cast<int>(Box::cbAvrFuse); ++b) {
    boxes.Boxes[static_cast<Box>(b)].Checked = false;
  }
  return boxes;
}

class FakeWindow : public FakeDeviceWindow {
 public:
  std::string DevPaneCaption() const override { return devPane; }
  bool ActionVisible(ActionId action) const override {
    if (action == ActionId::ActOpen2) return open2;
    if (action == ActionId::ActOpen3) return open3;
    return FakeDeviceWindow::ActionVisible(action);
  }
  // Couples the boxes as the main window does, for the current card type.
  void EepMemClick() override {
    ++eepClicks;
    kestrel::EepMemClick(main->Device, *boxes);
  }
  std::string devPane = "MARVENTA PIC (PIC16F84 + 24C16)";
  bool open2 = true;
  bool open3 = false;
  const MainState* main = nullptr;
  IBoxes* boxes = nullptr;
  int eepClicks = 0;
};

class SettingsTest : public testing_files::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ini_.SetFileName(Path("kestrel.ini"));
    window_.main = &main_;
    window_.boxes = &boxes_;
  }
  // Keys of one section in file order.
  std::vector<std::string> Keys(const std::string& section) const {
    std::vector<std::string> keys;
    std::istringstream in(ReadFile(ini_.FileName()));
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '[') {
        inside = line == "[" + section + "]";
      } else if (inside && line.find('=') != std::string::npos) {
        keys.push_back(line.substr(0, line.find('=')));
      }
    }
    return keys;
  }
  IniFile ini_;
  RecordingBoxes boxes_ = ClearBoxes();
  FakeWindow window_;
  MainState main_;
};

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  main_.PortIndex = 4;
  main_.Device = 0;
  main_.OpenFilter = {0, 0, 0, 0};
  SaveLoadConfig(ini_, main_, boxes_, false);
  EXPECT_EQ(main_.PortIndex, 0);
  EXPECT_EQ(main_.Device, 10);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(main_.OpenFile[slot], "");
    EXPECT_EQ(main_.OpenFilter[slot], 1);
  }
  EXPECT_FALSE(boxes_.Checked(Box::cbConAtStart));
  EXPECT_FALSE(boxes_.Checked(Box::cbLoadAtCon));
  EXPECT_TRUE(boxes_.Checked(Box::cbSoundReady));
  EXPECT_FALSE(boxes_.Checked(Box::cbVerify));
  EXPECT_FALSE(boxes_.Checked(Box::cbAlwaysErase));
  EXPECT_TRUE(boxes_.Checked(Box::cbSmartAuto));
  EXPECT_TRUE(boxes_.Checked(Box::cbWarnEnable));

  main_.Device = 21;
  window_.open3 = true;
  SaveLoadDevice(ini_, main_, boxes_, window_, false);
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem, Box::cbLockBit1,
                Box::cbLockBit2, Box::cbAvrFuse}) {
    EXPECT_TRUE(boxes_.Checked(b));
  }
  EXPECT_EQ(window_.eepClicks, 1);
  EXPECT_FALSE(std::filesystem::exists(ini_.FileName())) << "reading never creates the file";
}

TEST_F(SettingsTest, ConfigWritesAllKeysInOrderAndReadsThemBack) {
  main_.PortIndex = -1;
  main_.Device = 22;
  main_.OpenFile = {"", "C:\\a b, c.hex", "", "/tmp/x.bin"};
  main_.OpenFilter = {0, 2, 3, 4};
  boxes_.SetChecked(Box::cbVerify, true);
  boxes_.SetChecked(Box::cbWarnEnable, false);
  SaveLoadConfig(ini_, main_, boxes_, true);
  EXPECT_EQ(Keys("Config"),
            (std::vector<std::string>{"Version", "Port", "AutoConn", "AutoLoad", "SoundFinish",
                                      "ProgVerify", "AlwaysErase", "SmartAutostart",
                                      "EnableWarnings", "Device", "Open1File", "Open1Filter",
                                      "Open2File", "Open2Filter", "Open3File", "Open3Filter"}));
  ini_.SetSection("Config");
  EXPECT_EQ(ini_.ReadString("Version", ""), "2.4.1.0");

  MainState back;
  RecordingBoxes boxes = ClearBoxes();
  SaveLoadConfig(ini_, back, boxes, false);
  EXPECT_EQ(back.PortIndex, -1);
  EXPECT_EQ(back.Device, 22);
  EXPECT_EQ(back.OpenFile, main_.OpenFile);
  EXPECT_EQ(back.OpenFilter, (std::array<int, 4>{0, 2, 3, 4}));
  EXPECT_TRUE(boxes.Checked(Box::cbVerify));
  EXPECT_FALSE(boxes.Checked(Box::cbWarnEnable));
  EXPECT_FALSE(boxes.Checked(Box::cbSoundReady));
}

TEST_F(SettingsTest, GarbageValuesGiveTheDefaults) {
  WriteFile(ini_.FileName(),
            "[Config]\r\nPort=COM1\r\nAutoConn=yes\r\nSoundFinish=2\r\nSmartAutostart=x\r\n"
            "Device=99999999999999\r\nOpen1Filter=\r\nOpen2Filter=1e3\r\n");
  SaveLoadConfig(ini_, main_, boxes_, false);
  EXPECT_EQ(main_.PortIndex, 0);
  EXPECT_FALSE(boxes_.Checked(Box::cbConAtStart));
  EXPECT_TRUE(boxes_.Checked(Box::cbSoundReady));
  EXPECT_TRUE(boxes_.Checked(Box::cbSmartAuto));
  EXPECT_EQ(main_.Device, 10);
  EXPECT_EQ(main_.OpenFilter[1], 1);
  EXPECT_EQ(main_.OpenFilter[2], 1);
}

TEST_F(SettingsTest, UnknownDeviceCodeIsUsedUnchanged) {
  WriteFile(ini_.FileName(), "[Config]\nDevice=7\n[DEV_07]\nProgMem=0\n");
  SaveLoadConfig(ini_, main_, boxes_, false);
  EXPECT_EQ(main_.Device, 7);
  SaveLoadDevice(ini_, main_, boxes_, window_, false);
  EXPECT_FALSE(boxes_.Checked(Box::cbProgMem));
  EXPECT_EQ(DeviceSection(10), "DEV_10");
  EXPECT_EQ(DeviceSection(0), "DEV_00");
  EXPECT_EQ(DeviceSection(-3), "DEV_-03");
}

TEST_F(SettingsTest, AvrSectionKeysInOrder) {
  main_.Device = 20;
  window_.open3 = true;
  window_.devPane = "AVR card";
  for (int n = 1; n <= 5; ++n) {
    main_.RecentFiles[1][n] = "p" + std::to_string(n);
    main_.RecentFiles[3][n] = n <= 2 ? "e" + std::to_string(n) : "";
  }
  main_.RecentFiles[2][2] = "d2";
  boxes_.SetChecked(Box::cbLockBit2, true);
  SaveLoadDevice(ini_, main_, boxes_, window_, true);
  EXPECT_EQ(Keys("DEV_20"), (std::vector<std::string>{
                                "DeviceName", "ProgMem", "DataMem", "Config", "EepMem", "Load1_1",
                                "Load3_1", "Load1_2", "Load2_2", "Load3_2", "Load1_3", "Load1_4",
                                "Load1_5", "Lockbit1", "Lockbit2", "AVRFuse1"}));
  ini_.SetSection("DEV_20");
  EXPECT_EQ(ini_.ReadString("DeviceName", ""), "AVR card");
  EXPECT_FALSE(ini_.ReadBool("Lockbit1", true));
  EXPECT_TRUE(ini_.ReadBool("Lockbit2", false));

  MainState back;
  back.Device = 20;
  RecordingBoxes boxes = ClearBoxes();
  SaveLoadDevice(ini_, back, boxes, window_, false);
  EXPECT_EQ(back.RecentFiles, main_.RecentFiles);
  EXPECT_TRUE(boxes.Checked(Box::cbLockBit2));
  EXPECT_FALSE(boxes.Checked(Box::cbLockBit1));
}

TEST_F(SettingsTest, PicSectionHasNoAvrOrSlot3Keys) {
  main_.Device = 10;
  main_.RecentFiles[3][1] = "left over";
  boxes_.SetChecked(Box::cbLockBit1, true);
  SaveLoadDevice(ini_, main_, boxes_, window_, true);
  EXPECT_EQ(Keys("DEV_10"),
            (std::vector<std::string>{"DeviceName", "ProgMem", "DataMem", "Config", "EepMem"}));

  // Hidden slots and the AVR boxes are neither read nor cleared.
  boxes_.SetChecked(Box::cbLockBit1, false);
  SaveLoadDevice(ini_, main_, boxes_, window_, false);
  EXPECT_EQ(main_.RecentFiles[3][1], "left over");
  EXPECT_FALSE(boxes_.Checked(Box::cbLockBit1));
}

TEST_F(SettingsTest, EmptyEntryWritesNoKeyAndKeepsTheOldOne) {
  WriteFile(ini_.FileName(), "[DEV_10]\r\nLoad1_2=old.hex\r\n");
  main_.Device = 10;
  main_.RecentFiles[1][1] = "new.hex";
  SaveLoadDevice(ini_, main_, boxes_, window_, true);
  ini_.SetSection("DEV_10");
  EXPECT_EQ(ini_.ReadString("Load1_2", ""), "old.hex");
  EXPECT_EQ(ini_.ReadString("Load1_1", ""), "new.hex");
  // A read key that is missing empties the entry; slot 2 was visible.
  main_.RecentFiles[2][4] = "stale";
  SaveLoadDevice(ini_, main_, boxes_, window_, false);
  EXPECT_EQ(main_.RecentFiles[2][4], "");
  EXPECT_EQ(main_.RecentFiles[1][2], "old.hex");
}

TEST_F(SettingsTest, CoupledBoxesAfterLoad) {
  WriteFile(ini_.FileName(), "[DEV_11]\nProgMem=0\nDataMem=0\nConfig=0\nEepMem=1\n");
  main_.Device = 11;
  SaveLoadDevice(ini_, main_, boxes_, window_, false);
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig}) {
    EXPECT_TRUE(boxes_.Checked(b));
    EXPECT_FALSE(boxes_.Enabled(b));
  }
  window_.eepClicks = 0;
  SaveLoadDevice(ini_, main_, boxes_, window_, true);
  EXPECT_EQ(window_.eepClicks, 1);
}

TEST_F(SettingsTest, RunKeepsEveryLineOfAWindowsFile) {
  const std::string original =
      "[config]\r\nport=1\r\nautoconn=0\r\nLegacy=a, b c\r\n\r\n[Tools]\r\nx=1\r\n\r\n"
      "[dev_10]\r\nPROGMEM=0\r\nLoad1_1=C:\\Cards\\my card.hex\r\n";
  WriteFile(ini_.FileName(), original);
  SaveLoadConfig(ini_, main_, boxes_, false);
  main_.PortIndex = 2;
  SaveLoadDevice(ini_, main_, boxes_, window_, false);
  EXPECT_EQ(main_.RecentFiles[1][1], "C:\\Cards\\my card.hex");
  SaveLoadConfig(ini_, main_, boxes_, true);
  SaveLoadDevice(ini_, main_, boxes_, window_, true);

  const std::string after = ReadFile(ini_.FileName());
  std::istringstream in(original);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "port=1\r") continue;  // the one line the run changed
    EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
  }
  EXPECT_NE(after.find("port=2\r\n"), std::string::npos);
  EXPECT_EQ(after.find("\n\n"), std::string::npos) << "stays CRLF throughout";
}

}  // namespace
}  // namespace kestrel
