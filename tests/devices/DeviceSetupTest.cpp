#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include <string>
#include <vector>

#include "common/Hex.h"
#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

namespace kestrel {
namespace {

const std::vector<std::pair<int, std::string>> kMenu = {
    {10, "MARVENTA PIC (PIC16F84 + 24C16)"},
    {15, "GOLDWAFER (PIC16F84 + 24C16)"},
    {11, "PIC-CARD 2 (PIC16F876 + 24C64)"},
    {12, "PIC-CARD 2 (PIC16F873 + 24C64)"},
    {0, "-"},
    {22, "AVR-CARD (AT90S2323 + 24C16)"},
    {23, "AVR-CARD (AT90S2343 + 24C16)"},
    {21, "AVR-JUPITER (AT90S8535 + 24C64)"},
    {20, "AVR-FUN 2 (AT90S8515 + 24C64)"},
    {24, "AVR-FUN 3 (AT90S8535 + 24C128)"},
    {25, "AVR-FUN 4 (AT90S8535 + 24C256)"},
};

struct Rig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  MainState main;
  FakeDeviceSettings settings;
  TDevices devices{window, boxes, main};

  Rig() { devices.SetDeviceSettings(&settings); }
  void Setup(int code) {
    main.Device = code;
    devices.SetupDevice();
  }
  GridModel& Grid(GridId id) { return window.Grid(id); }
};

struct CardCase {
  int code;
  int progWords, dataBytes, eepBytes;
  std::string pg1, pg2;
  CfgTabId tab;
  const char* fuse;  // nullptr: hidden (or untouched on PIC cards)
  int dGridHeight;
};

const CardCase kCards[] = {
    {10, 1024, 64, 2048, "PIC 16F84", "EEPROM 24C16", CfgTabId::CfgPic, nullptr, 74},
    {15, 1024, 64, 2048, "PIC 16F84", "EEPROM 24C16", CfgTabId::CfgPic, nullptr, 74},
    {11, 8192, 256, 8192, "PIC 16F876", "EEPROM 24C64", CfgTabId::CfgDs9, nullptr, 102},
    {12, 4096, 128, 8192, "PIC 16F873", "EEPROM 24C64", CfgTabId::CfgDs9, nullptr, 102},
    {22, 1024, 128, 2048, "AT 90S2323", "EEPROM 24C16", CfgTabId::CfgAvr, "FSTRT", 102},
    {23, 1024, 128, 2048, "AT 90S2343", "EEPROM 24C16", CfgTabId::CfgAvr, "RCEN", 102},
    {21, 4096, 512, 8192, "AT 90S8535", "EEPROM 24C64", CfgTabId::CfgAvr, "FSTRT", 102},
    {20, 4096, 512, 8192, "AT 90S8515", "EEPROM 24C64", CfgTabId::CfgAvr, nullptr, 102},
    {24, 4096, 512, 16384, "AT 90S8515", "EEPROM 24C128", CfgTabId::CfgAvr, nullptr, 102},
    {25, 4096, 512, 32768, "AT 90S8515", "EEPROM 24C256", CfgTabId::CfgAvr, nullptr, 102},
};

bool IsPicCase(const CardCase& c) { return c.tab != CfgTabId::CfgAvr; }

class EveryCard : public ::testing::TestWithParam<CardCase> {};

TEST_P(EveryCard, MemoriesAreSizedAndBlank) {
  const CardCase& c = GetParam();
  Rig rig;
  rig.Setup(c.code);
  const bool pic = IsPicCase(c);
  const std::uint16_t blank = pic ? 0x3FFF : 0xFFFF;
  EXPECT_EQ(rig.devices.ProgTop, c.progWords - 1);
  EXPECT_EQ(rig.devices.DataTop, c.dataBytes - 1);
  EXPECT_EQ(rig.devices.EepTop, c.eepBytes - 1);
  EXPECT_EQ(rig.devices.ProgBuf, TBufArray(static_cast<std::size_t>(c.progWords), blank));
  EXPECT_EQ(rig.devices.DataBuf, TBufArray(static_cast<std::size_t>(c.dataBytes), 0xFF));
  EXPECT_EQ(rig.devices.EepBuf, TBufArray(static_cast<std::size_t>(c.eepBytes), 0xFF));
  EXPECT_EQ(rig.devices.BlankWord, blank);
}

TEST_P(EveryCard, GridsAreLaidOutAndShowTheBlankMemories) {
  const CardCase& c = GetParam();
  Rig rig;
  rig.Setup(c.code);
  const bool pic = IsPicCase(c);
  GridModel& p = rig.Grid(GridId::pGrid);
  GridModel& d = rig.Grid(GridId::dGrid);
  GridModel& e = rig.Grid(GridId::eGrid);
  EXPECT_EQ(p.Layout(), pic ? glPicWords : glAvrWords);
  EXPECT_EQ(d.Layout(), glBytes);
  EXPECT_EQ(e.Layout(), glBytes);
  EXPECT_EQ(p.RowCount(), c.progWords / 8 + 1);
  EXPECT_EQ(d.RowCount(), c.dataBytes / 16 + 1);
  EXPECT_EQ(e.RowCount(), c.eepBytes / 16 + 1);
  const std::string word = pic ? "3FFF" : "FFFF";
  EXPECT_EQ(p.CellText(1, 1), word);
  EXPECT_EQ(p.CellText(8, p.RowCount() - 1), word);
  EXPECT_EQ(p.CellText(9, p.RowCount() - 1), pic ? "........" : std::string(16, '.'));
  EXPECT_EQ(d.CellText(16, d.RowCount() - 1), "FF");
  EXPECT_EQ(e.CellText(16, e.RowCount() - 1), "FF");
  EXPECT_EQ(e.CellText(0, e.RowCount() - 1),
            HexText(static_cast<unsigned>(c.eepBytes - 16), 4) + ":");
  EXPECT_EQ(rig.window.GridHeight(GridId::dGrid), c.dGridHeight);
}

TEST_P(EveryCard, WindowTextsFollowTheCard) {
  const CardCase& c = GetParam();
  Rig rig;
  rig.Setup(c.code);
  const bool pic = IsPicCase(c);
  FakeDeviceWindow& w = rig.window;
  EXPECT_EQ(w.PageCaptions[PageId::Pg1], c.pg1);
  EXPECT_EQ(w.PageCaptions[PageId::Pg2], c.pg2);
  for (CfgTabId tab : {CfgTabId::CfgPic, CfgTabId::CfgAvr, CfgTabId::CfgDs9}) {
    EXPECT_EQ(w.CfgTabs[tab], tab == c.tab) << FakeDeviceWindow::Name(tab);
  }
  EXPECT_EQ(w.Labels[LabelId::LabProgMem], "1");
  EXPECT_EQ(w.Labels[LabelId::LabDataMem], pic ? "1" : "2");
  EXPECT_EQ(w.Labels[LabelId::LabEepMem], pic ? "2" : "3");
  if (!pic) {
    EXPECT_EQ(rig.boxes.Visible(Box::cbAvrFuse), c.fuse != nullptr);
    if (c.fuse != nullptr) {
      EXPECT_EQ(rig.boxes.Caption(Box::cbAvrFuse), c.fuse);
    }
  }

  struct Expect {
    ActionId action;
    bool visible;
    std::string hint;
  };
  const std::vector<Expect> actions =
      pic ? std::vector<Expect>{{ActionId::ActOpen1, true, "Open PIC Program+Data Memory (1)"},
                                {ActionId::ActOpen2, true, "Open EEPROM Memory (2)"},
                                {ActionId::ActOpen3, false, ""},
                                {ActionId::ActSave1, true, "Save PIC Program+Data Memory (1)"},
                                {ActionId::ActSave2, true, "Save EEPROM Memory (2)"},
                                {ActionId::ActSave3, false, ""}}
          : std::vector<Expect>{{ActionId::ActOpen1, true, "Open AVR Program Memory (1)"},
                                {ActionId::ActOpen2, true, "Open AVR Data Memory (2)"},
                                {ActionId::ActOpen3, true, "Open EEPROM Memory (3)"},
                                {ActionId::ActSave1, true, "Save AVR Program Memory (1)"},
                                {ActionId::ActSave2, true, "Save AVR Data Memory (2)"},
                                {ActionId::ActSave3, true, "Save EEPROM Memory (3)"}};
  for (const Expect& a : actions) {
    const FakeDeviceWindow::Action& got = w.Actions[a.action];
    EXPECT_EQ(got.Visible, a.visible) << FakeDeviceWindow::Name(a.action);
    EXPECT_EQ(got.Hint, a.hint) << FakeDeviceWindow::Name(a.action);
    EXPECT_EQ(got.Caption, a.hint.empty() ? "" : a.hint + "...")
        << FakeDeviceWindow::Name(a.action);
  }
  EXPECT_TRUE(w.Actions[ActionId::ActErase].Visible);
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem}) {
    EXPECT_TRUE(rig.boxes.Enabled(b));
    EXPECT_TRUE(rig.boxes.Visible(b));
  }
  EXPECT_TRUE(w.CfgPanelVisible);
  EXPECT_TRUE(w.PageCtlVisible);
  EXPECT_EQ(w.Active, PageId::Pg1);
  EXPECT_TRUE(w.PageTabVisible[PageId::Pg2]);
}

TEST_P(EveryCard, MenuHoldsElevenRowsWithThisCardTicked) {
  const CardCase& c = GetParam();
  Rig rig;
  rig.window.Menu.push_back(DeviceMenuItem{"OLD", "old row", 99});
  rig.Setup(c.code);
  ASSERT_EQ(rig.window.Menu.size(), kMenu.size());
  int ticked = 0;
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    const DeviceMenuItem& item = rig.window.Menu[i];
    EXPECT_EQ(item.Tag, kMenu[i].first);
    EXPECT_EQ(item.Caption, kMenu[i].second);
    EXPECT_EQ(item.Name, "DEV" + std::to_string(kMenu[i].first));
    EXPECT_EQ(item.GroupIndex, 3);
    EXPECT_TRUE(item.RadioItem);
    EXPECT_TRUE(item.Enabled);
    if (item.Checked) {
      ++ticked;
      EXPECT_EQ(item.Tag, c.code);
      EXPECT_EQ(rig.window.DevPane, item.Caption);
    }
  }
  EXPECT_EQ(ticked, 1);
}

TEST_P(EveryCard, SettingsAreReadAfterActionsAndBoxesAndBeforePanelsShow) {
  const CardCase& c = GetParam();
  Rig rig;
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig}) rig.boxes.SetEnabled(b, false);
  rig.window.Actions[ActionId::ActOpen3].Visible = true;
  bool open3Visible = false, progEnabled = false, panelVisible = true, pageVisible = true;
  rig.settings.OnCall = [&](bool) {
    open3Visible = rig.window.ActionVisible(ActionId::ActOpen3);
    progEnabled = rig.boxes.Enabled(Box::cbProgMem);
    panelVisible = rig.window.CfgPanelVisible;
    pageVisible = rig.window.PageCtlVisible;
  };
  rig.Setup(c.code);
  EXPECT_EQ(rig.settings.Calls, std::vector<bool>{false});
  EXPECT_EQ(open3Visible, !IsPicCase(c));
  EXPECT_TRUE(progEnabled);
  EXPECT_FALSE(panelVisible);
  EXPECT_FALSE(pageVisible);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryCard, ::testing::ValuesIn(kCards),
                         [](const ::testing::TestParamInfo<CardCase>& card) {
                           return "Card" + std::to_string(card.param.code);
                         });

// The set-up's calls in order, for one card of each family and a code outside
// the catalogue. Other parts of the program rely on this order.
std::vector<std::string> CommonStart(int code) {
  std::vector<std::string> log = {"CfgPanel=0",         "PageCtl=0",          "Pg2.TabVisible=1",
                                  "ActOpen2.Visible=0", "ActSave2.Visible=0", "ActOpen3.Visible=0",
                                  "ActSave3.Visible=0", "CfgPic=0",           "CfgAvr=0",
                                  "CfgDs9=0",           "LabFnProgMem=",      "LabFnDataMem=",
                                  "LabFnEepMem=",       "dGrid.Height=102",   "ClearDevicesMenu"};
  for (const auto& [menuCode, caption] : kMenu) {
    if (menuCode == code) log.push_back("DevPane=" + caption);
    log.push_back("AddDevicesMenuItem DEV" + std::to_string(menuCode));
  }
  return log;
}

void Append(std::vector<std::string>& log, std::initializer_list<std::string> more) {
  log.insert(log.end(), more);
}

void AppendEnd(std::vector<std::string>& log, bool catalogue) {
  if (catalogue) {
    Append(log, {"cbProgMem.Enabled=1", "cbProgMem.Visible=1", "cbDataMem.Enabled=1",
                 "cbDataMem.Visible=1", "cbConfig.Enabled=1", "cbConfig.Visible=1",
                 "cbEepMem.Enabled=1", "cbEepMem.Visible=1", "ActErase.Visible=1"});
  }
  Append(log, {"SaveLoadDevice", "CfgPanel=1", "PageCtl=1", "ActivePage=Pg1"});
}

std::vector<std::string> LoggedSetup(int code) {
  Rig rig;
  rig.boxes.Log = &rig.window.Log;
  rig.settings.OnCall = [&](bool) { rig.window.Log.push_back("SaveLoadDevice"); };
  rig.Setup(code);
  return rig.window.Log;
}

TEST(SetupOrder, PicCard) {
  std::vector<std::string> want = CommonStart(10);
  Append(want, {"pGrid.Setup", "dGrid.Setup", "eGrid.Setup", "dGrid.Height=74", "SetPicTab",
                "pGrid.Show", "dGrid.Show", "eGrid.Show"});
  Append(want,
         {"Pg1.Caption=PIC 16F84", "Pg2.Caption=EEPROM 24C16", "CfgPic=1", "LabProgMem=1",
          "LabDataMem=1", "LabEepMem=2", "ActOpen2.Visible=1", "ActSave2.Visible=1",
          "ActOpen1.Hint=Open PIC Program+Data Memory (1)",
          "ActOpen1.Caption=Open PIC Program+Data Memory (1)...",
          "ActOpen2.Hint=Open EEPROM Memory (2)", "ActOpen2.Caption=Open EEPROM Memory (2)...",
          "ActSave1.Hint=Save PIC Program+Data Memory (1)",
          "ActSave1.Caption=Save PIC Program+Data Memory (1)...",
          "ActSave2.Hint=Save EEPROM Memory (2)", "ActSave2.Caption=Save EEPROM Memory (2)..."});
  AppendEnd(want, true);
  EXPECT_EQ(LoggedSetup(10), want);
}

TEST(SetupOrder, Pic87xCard) {
  const std::vector<std::string> log = LoggedSetup(12);
  const auto at = [&](const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) - log.begin();
  };
  EXPECT_LT(at("eGrid.Setup"), at("SetDs9Tab"));
  EXPECT_LT(at("SetDs9Tab"), at("pGrid.Show"));
  EXPECT_LT(at("Pg2.Caption=EEPROM 24C64"), at("CfgDs9=1"));
  EXPECT_LT(at("CfgDs9=1"), at("LabProgMem=1"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "dGrid.Height=102"), 1);
}

TEST(SetupOrder, AvrCard) {
  std::vector<std::string> want = CommonStart(23);
  Append(want,
         {"pGrid.Setup", "pGrid.Show", "dGrid.Setup", "dGrid.Show", "eGrid.Setup", "eGrid.Show"});
  Append(want, {"Pg1.Caption=AT 90S2343",
                "Pg2.Caption=EEPROM 24C16",
                "cbAvrFuse.Visible=1",
                "cbAvrFuse.Caption=RCEN",
                "LabProgMem=1",
                "LabDataMem=2",
                "LabEepMem=3",
                "ActOpen2.Visible=1",
                "ActSave2.Visible=1",
                "ActOpen3.Visible=1",
                "ActSave3.Visible=1",
                "ActOpen1.Hint=Open AVR Program Memory (1)",
                "ActOpen1.Caption=Open AVR Program Memory (1)...",
                "ActOpen2.Hint=Open AVR Data Memory (2)",
                "ActOpen2.Caption=Open AVR Data Memory (2)...",
                "ActOpen3.Hint=Open EEPROM Memory (3)",
                "ActOpen3.Caption=Open EEPROM Memory (3)...",
                "ActSave1.Hint=Save AVR Program Memory (1)",
                "ActSave1.Caption=Save AVR Program Memory (1)...",
                "ActSave2.Hint=Save AVR Data Memory (2)",
                "ActSave2.Caption=Save AVR Data Memory (2)...",
                "ActSave3.Hint=Save EEPROM Memory (3)",
                "ActSave3.Caption=Save EEPROM Memory (3)...",
                "CfgAvr=1"});
  AppendEnd(want, true);
  EXPECT_EQ(LoggedSetup(23), want);
}

TEST(SetupOrder, CodeOutsideTheCatalogue) {
  std::vector<std::string> want = CommonStart(99);
  AppendEnd(want, false);
  EXPECT_EQ(LoggedSetup(99), want);
}

TEST(DeviceSetup, FirstStartWithCardTen) {
  Rig rig;
  rig.Setup(10);
  FakeDeviceWindow& w = rig.window;
  ASSERT_NE(w.CheckedItem(), nullptr);
  EXPECT_EQ(w.CheckedItem(), &w.Menu.front());
  EXPECT_EQ(w.DevPane, "MARVENTA PIC (PIC16F84 + 24C16)");
  EXPECT_EQ(w.PageCaptions[PageId::Pg1], "PIC 16F84");
  EXPECT_EQ(rig.Grid(GridId::pGrid).RowCount(), 129);
  EXPECT_EQ(rig.Grid(GridId::pGrid).ValueCount(), 1024u);
  EXPECT_EQ(rig.Grid(GridId::dGrid).RowCount(), 5);
  EXPECT_EQ(w.GridHeight(GridId::dGrid), 74);
  EXPECT_TRUE(w.CfgTabs[CfgTabId::CfgPic]);
  EXPECT_EQ(w.Pic.ids, (std::array<std::string, 4>{"3FFF", "3FFF", "3FFF", "3FFF"}));
  EXPECT_EQ(w.Pic.osc, 3);  // RC
  // Shown before the tab becomes visible, so the list has a selection.
  EXPECT_LT(w.Find("SetPicTab"), w.Find("CfgPic=1"));
  EXPECT_TRUE(w.Actions[ActionId::ActOpen2].Visible);
  EXPECT_FALSE(w.Actions[ActionId::ActOpen3].Visible);
  EXPECT_FALSE(w.Actions[ActionId::ActSave3].Visible);
}

TEST(DeviceSetup, Pic87xShowsItsOwnTab) {
  Rig rig;
  rig.Setup(11);
  EXPECT_EQ(rig.window.Ds9.ids[0], "3FFF");
  EXPECT_EQ(rig.window.Ds9.cp, 3);  // "OFF"
  EXPECT_EQ(rig.window.Find("SetPicTab"), -1);
}

TEST(DeviceSetup, PickingTheCurrentCardAgainBlanksEverything) {
  Rig rig;
  rig.Setup(21);
  rig.devices.ProgBuf[5] = 0x1234;
  rig.devices.EepBuf[100] = 0x00;
  rig.devices.ShowBuffer(rig.devices.ProgBuf, GridId::pGrid, glAvrWords);
  rig.window.SetLabelCaption(LabelId::LabFnProgMem, "a.hex");
  rig.window.SetLabelCaption(LabelId::LabFnDataMem, "b.bin");
  rig.window.SetLabelCaption(LabelId::LabFnEepMem, "c.bin");
  rig.Setup(21);
  EXPECT_EQ(rig.devices.ProgBuf, TBufArray(4096, 0xFFFF));
  EXPECT_EQ(rig.devices.EepBuf, TBufArray(8192, 0xFF));
  EXPECT_EQ(rig.Grid(GridId::pGrid).CellText(6, 1), "FFFF");
  for (LabelId l : {LabelId::LabFnProgMem, LabelId::LabFnDataMem, LabelId::LabFnEepMem}) {
    EXPECT_EQ(rig.window.LabelCaption(l), "");
  }
}

TEST(DeviceSetup, ConfigurationWordResetOnlyForPicCards) {
  Rig rig;
  rig.Setup(12);
  rig.devices.CfgWord = 0x1234;
  rig.devices.CfgIds = {1, 2, 3, 4};
  rig.Setup(20);
  EXPECT_EQ(rig.devices.CfgWord, 0x1234);
  EXPECT_EQ(rig.devices.CfgIds, (TBufArray{1, 2, 3, 4}));
  rig.Setup(15);
  EXPECT_EQ(rig.devices.CfgWord, 0x3FFF);
  EXPECT_EQ(rig.devices.CfgIds, TBufArray(4, 0x3FFF));
}

TEST(DeviceSetup, EnableBoxesUnlockedWhenLeavingALockingCard) {
  Rig rig;
  rig.Setup(11);
  // As "EEPROM Memory" locks the other three on card 11.
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig}) rig.boxes.SetEnabled(b, false);
  rig.Setup(10);
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem}) {
    EXPECT_TRUE(rig.boxes.Enabled(b));
  }
}

TEST(DeviceSetup, SlotThreeHiddenAgainAfterAnAvrCard) {
  Rig rig;
  rig.Setup(25);
  rig.Setup(12);
  EXPECT_FALSE(rig.window.Actions[ActionId::ActOpen3].Visible);
  EXPECT_FALSE(rig.window.Actions[ActionId::ActSave3].Visible);
  EXPECT_EQ(rig.window.Actions[ActionId::ActOpen2].Hint, "Open EEPROM Memory (2)");
  EXPECT_EQ(rig.window.Labels[LabelId::LabDataMem], "1");
}

TEST(DeviceSetup, CardTwentyFiveHasTheLargestEeprom) {
  Rig rig;
  rig.Setup(25);
  EXPECT_EQ(rig.devices.EepBuf.size(), 32768u);
  EXPECT_EQ(rig.devices.EepTop, 32767);
  EXPECT_EQ(rig.Grid(GridId::eGrid).RowCount(), 2049);
  EXPECT_EQ(rig.Grid(GridId::eGrid).CellText(0, 2048), "7FF0:");
}

TEST(Catalogue, FamilyTestsAgreeWithTheTable) {
  // The code-range tests used elsewhere must name the same cards as the table.
  for (int code = -3; code <= 40; ++code) {
    const DeviceInfo* dev = FindDevice(code);
    const DeviceFamily family = dev != nullptr ? dev->Family : DeviceFamily::None;
    EXPECT_EQ(IsPicDevice(code),
              family == DeviceFamily::Pic16F84 || family == DeviceFamily::Pic16F87x)
        << code;
    EXPECT_EQ(IsPic87x(code), family == DeviceFamily::Pic16F87x) << code;
    EXPECT_EQ(IsAvrDevice(code), family == DeviceFamily::Avr) << code;
    if (dev != nullptr) {
      EXPECT_EQ(FamilyInfo(family).IsPic, IsPicDevice(code)) << code;
    }
  }
  EXPECT_EQ(FindDevice(0), nullptr);
}

TEST(UnknownCode, AtStartUpLeavesMemoriesEmptyAndTheGridsAlone) {
  Rig rig;
  rig.window.DevPane = "before";
  rig.Setup(99);
  FakeDeviceWindow& w = rig.window;
  EXPECT_EQ(w.Menu.size(), 11u);
  EXPECT_EQ(w.CheckedItem(), nullptr);
  EXPECT_EQ(w.DevPane, "before");
  for (CfgTabId tab : {CfgTabId::CfgPic, CfgTabId::CfgAvr, CfgTabId::CfgDs9}) {
    EXPECT_FALSE(w.CfgTabs[tab]);
  }
  for (ActionId a :
       {ActionId::ActOpen2, ActionId::ActOpen3, ActionId::ActSave2, ActionId::ActSave3}) {
    EXPECT_FALSE(w.Actions[a].Visible);
  }
  EXPECT_EQ(w.GridHeight(GridId::dGrid), 102);
  EXPECT_TRUE(rig.devices.ProgBuf.empty());
  EXPECT_TRUE(rig.devices.DataBuf.empty());
  EXPECT_TRUE(rig.devices.EepBuf.empty());
  EXPECT_TRUE(rig.devices.CfgIds.empty());
  // Walking 0..Top must stay inside each buffer.
  EXPECT_EQ(rig.devices.ProgTop, -1);
  EXPECT_EQ(rig.devices.DataTop, -1);
  EXPECT_EQ(rig.devices.EepTop, -1);
  EXPECT_EQ(rig.Grid(GridId::pGrid).RowCount(), 5);
  EXPECT_EQ(rig.Grid(GridId::pGrid).ValueCount(), 0u);
  EXPECT_EQ(rig.settings.Calls, std::vector<bool>{false});
  EXPECT_TRUE(w.CfgPanelVisible);
  EXPECT_TRUE(w.PageCtlVisible);
  EXPECT_EQ(w.Find("SetPicTab"), -1);
}

TEST(UnknownCode, AfterACardKeepsWhatThatCardLeft) {
  Rig rig;
  rig.Setup(23);
  rig.devices.DataBuf[3] = 0x12;
  rig.window.SetLabelCaption(LabelId::LabFnDataMem, "d.bin");
  rig.Setup(17);
  EXPECT_EQ(rig.devices.DataBuf.size(), 128u);
  EXPECT_EQ(rig.devices.DataBuf[3], 0x12);
  EXPECT_EQ(rig.devices.ProgTop, 1023);
  EXPECT_EQ(rig.devices.BlankWord, 0xFFFF);
  EXPECT_EQ(rig.window.PageCaptions[PageId::Pg1], "AT 90S2343");
  EXPECT_EQ(rig.window.Labels[LabelId::LabEepMem], "3");
  EXPECT_EQ(rig.boxes.Caption(Box::cbAvrFuse), "RCEN");
  EXPECT_EQ(rig.window.LabelCaption(LabelId::LabFnDataMem), "");
  EXPECT_FALSE(rig.window.Actions[ActionId::ActOpen3].Visible);
  EXPECT_EQ(rig.Grid(GridId::pGrid).Layout(), glAvrWords);
  EXPECT_EQ(rig.window.DevPane, "AVR-CARD (AT90S2343 + 24C16)");
}

TEST(UnknownCode, ZeroTicksTheSeparatorRow) {
  Rig rig;
  rig.Setup(0);
  ASSERT_NE(rig.window.CheckedItem(), nullptr);
  EXPECT_EQ(rig.window.CheckedItem()->Caption, "-");
  EXPECT_EQ(rig.window.DevPane, "-");
  EXPECT_TRUE(rig.devices.ProgBuf.empty());
}

TEST(UnknownCode, TopsAlwaysMatchTheBuffers) {
  Rig rig;
  for (int code : {-1, 0, 10, 99, 25, 13, 11, 22, 1000, 15, 0}) {
    rig.Setup(code);
    EXPECT_EQ(static_cast<std::size_t>(rig.devices.ProgTop + 1), rig.devices.ProgBuf.size());
    EXPECT_EQ(static_cast<std::size_t>(rig.devices.DataTop + 1), rig.devices.DataBuf.size());
    EXPECT_EQ(static_cast<std::size_t>(rig.devices.EepTop + 1), rig.devices.EepBuf.size());
  }
}

}  // namespace
}  // namespace kestrel
