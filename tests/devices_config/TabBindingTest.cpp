// The four tab operations of TDevices move CfgWord and CfgIds to and from the
// window's tab records; the bits themselves are covered in PicConfigTest.

#include <gtest/gtest.h>

#include "devices/TDevices.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

namespace kestrel {
namespace {

struct Rig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  MainState main;
  TDevices devices{window, boxes, main};
};

TEST(TabBinding, PicReadTakesOnlyTheBitsFromTheTab) {
  Rig rig;
  rig.devices.CfgIds = {0x0001, 0x0002, 0x0003, 0x0004};
  rig.devices.CfgWord = 0x3FFF;
  rig.devices.ShowPicConfig();
  EXPECT_EQ(rig.window.Pic.ids, (std::array<std::string, 4>{"0001", "0002", "0003", "0004"}));
  EXPECT_EQ(rig.window.Pic.osc, 3);

  // The user's choices stay on the tab until a Read; the ID edits are not read.
  rig.window.Pic.osc = 1;
  rig.window.Pic.cp = true;
  rig.window.Pic.ids = {"AAAA", "BBBB", "CCCC", "DDDD"};
  EXPECT_EQ(rig.devices.CfgWord, 0x3FFF);
  rig.devices.ReadPicConfig();
  EXPECT_EQ(rig.devices.CfgWord, 0x000D);
  EXPECT_EQ(rig.devices.CfgIds, (TBufArray{1, 2, 3, 4}));
}

TEST(TabBinding, Ds9ReadTakesOnlyTheBitsFromTheTab) {
  Rig rig;
  rig.devices.CfgIds = {0x0012, 0x3FFF, 0x3FFF, 0x3FFF};
  rig.devices.CfgWord = 0x0000;
  rig.devices.ShowDs9Config();
  EXPECT_EQ(rig.window.Ds9.ids[0], "0012");
  EXPECT_EQ(rig.window.Ds9.cp, 0);
  EXPECT_EQ(rig.window.Find("SetPicTab"), -1) << "the other tab keeps what it showed";

  rig.window.Ds9.cp = 2;
  rig.window.Ds9.ids[0] = "0000";
  rig.devices.ReadDs9Config();
  EXPECT_EQ(rig.devices.CfgWord, 0x2C20);
  EXPECT_EQ(rig.devices.CfgIds[0], 0x0012);
}

TEST(TabBinding, ShowWithoutIdWordsStaysInsideTheBuffer) {
  // Before any PIC card was set up CfgIds is empty.
  Rig rig;
  rig.devices.ShowPicConfig();
  rig.devices.ShowDs9Config();
  EXPECT_EQ(rig.window.Pic.ids[3], "3FFF");
  EXPECT_EQ(rig.window.Ds9.ids[3], "3FFF");
}

}  // namespace
}  // namespace kestrel
