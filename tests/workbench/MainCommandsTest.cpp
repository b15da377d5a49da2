#include "workbench/MainCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandsRig.h"

namespace kestrel {
namespace {

const std::vector<std::uint8_t> kTwoWords = {0x34, 0x12, 0x78, 0x56};

// --- Device operations -------------------------------------------------------

TEST(ActExecuteTest, TagBecomesTheActionKindThenTheWindowShowsModally) {
  struct Case {
    int tag;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {1, {"kind 1", "show"}}, {2, {"kind 2", "show"}}, {3, {"kind 3", "show"}},
      {4, {"kind 4", "show"}}, {5, {"kind 5", "show"}}, {0, {"show"}},
      {6, {"show"}},
  };
  for (const Case& c : cases) {
    CommandsRig rig(10);
    rig.commands.ActExecute(c.tag);
    EXPECT_EQ(rig.operations.Log, c.log) << c.tag;
  }
}

TEST(ActExecuteTest, FileCommandsWaitForTheOperationAndTheOperationForTheLoad) {
  CommandsRig rig(10);
  rig.main.OpenFile[1] = rig.BinFile("a.bin", kTwoWords);
  rig.fileDialogs.Choose(rig.main.OpenFile[1]);
  rig.operations.OnShow = [&] {
    EXPECT_TRUE(rig.commands.Busy());
    rig.commands.ActOpenClick(1);
    rig.commands.FastOpenExecute();
  };
  rig.commands.ActExecute(5);
  EXPECT_TRUE(rig.fileDialogs.Runs.empty());
  EXPECT_EQ(rig.devices.ProgBuf[0], 0x3FFF);
  EXPECT_FALSE(rig.commands.Busy());

  // An operation asked for while a HEX file loads does not start.
  const std::string hex = rig.dir.Write("p.hex", HexRecord(0, kTwoWords) + "\r\n" + kHexEnd);
  rig.fileDialogs.Choose(hex);
  rig.operations.Log.clear();
  rig.pump.Action = [&] { rig.commands.ActExecute(5); };
  rig.commands.ActOpenClick(1);
  EXPECT_GT(rig.pump.Calls, 0);
  EXPECT_TRUE(rig.operations.Log.empty());
  EXPECT_EQ(rig.devices.ProgBuf[0], 0x1234);
}

// --- Fill menu ---------------------------------------------------------------

TEST(FillMenuCommandTest, FillsThePopupGridsBufferAndClearsOnlyItsLabel) {
  struct Case {
    int code;
    int grid;
    int item;
    const char* fillFF;
    const char* fill00;
    std::uint16_t value;
  };
  const Case cases[] = {
      {10, 1, 1, "Fill buffer with $3FFF", "Fill buffer with $0000", 0x3FFF},
      {10, 1, 0, "Fill buffer with $3FFF", "Fill buffer with $0000", 0x0000},
      {20, 1, 1, "Fill buffer with $FFFF", "Fill buffer with $0000", 0xFFFF},
      {20, 2, 0, "Fill buffer with $FF", "Fill buffer with $00", 0x00},
      {20, 3, 1, "Fill buffer with $FF", "Fill buffer with $00", 0xFF},
      {11, 3, 0, "Fill buffer with $FF", "Fill buffer with $00", 0x00},
  };
  const LabelId labels[] = {LabelId::LabFnProgMem, LabelId::LabFnDataMem, LabelId::LabFnEepMem};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " grid " << c.grid << " item " << c.item);
    CommandsRig rig(c.code);
    TDevices& d = rig.devices;
    TBufArray* bufs[] = {&d.ProgBuf, &d.DataBuf, &d.EepBuf};
    // Something other than blank everywhere, and a name on every label.
    for (TBufArray* b : bufs) std::fill(b->begin(), b->end(), std::uint16_t{0x55});
    for (LabelId l : labels) rig.window.SetLabelCaption(l, "f");
    const std::vector<std::size_t> sizes = {d.ProgBuf.size(), d.DataBuf.size(), d.EepBuf.size()};

    rig.commands.GridContextPopup(c.grid);
    EXPECT_EQ(rig.main.PopGrid, c.grid);
    EXPECT_EQ(rig.commandWindow.FillFF, c.fillFF);
    EXPECT_EQ(rig.commandWindow.Fill00, c.fill00);
    rig.commands.PopFillClick(c.item);

    for (int g = 1; g <= 3; ++g) {
      const TBufArray& b = *bufs[g - 1];
      EXPECT_EQ(b.size(), sizes[static_cast<std::size_t>(g - 1)]) << g;
      const std::uint16_t want = g == c.grid ? c.value : std::uint16_t{0x55};
      EXPECT_EQ(std::count(b.begin(), b.end(), want), static_cast<long>(b.size())) << g;
      EXPECT_EQ(rig.Label(labels[g - 1]), g == c.grid ? "" : "f") << g;
    }
    GridModel& grid = rig.window.Grid(static_cast<GridId>(c.grid));
    ASSERT_GT(grid.ValueCount(), 0u);
    EXPECT_EQ(grid.Value(0), c.value);
  }
}

TEST(FillMenuCommandTest, ProgramGridShownWithTheFamilysLayout) {
  // The ASCII column holds two characters a word on AVR cards, one on PIC.
  for (int code : {10, 20}) {
    CommandsRig rig(code);
    rig.commands.GridContextPopup(1);
    rig.main.FillValue = 0x4142;
    rig.commands.PopFillClick(1);
    EXPECT_EQ(rig.window.Grid(GridId::pGrid).CellText(9, 1),
              code == 20 ? "ABABABABABABABAB" : "BBBBBBBB");
  }
}

TEST(FillMenuCommandTest, UnknownGridFillsNothing) {
  CommandsRig rig(10);
  rig.commands.GridContextPopup(0);
  EXPECT_EQ(rig.commandWindow.FillFF, "Fill buffer with $FF");
  rig.window.Log.clear();
  rig.commands.PopFillClick(1);
  EXPECT_TRUE(rig.window.Log.empty());
  EXPECT_EQ(rig.devices.DataBuf[0], 0xFF);
}

// --- ID edits ----------------------------------------------------------------

TEST(IdEditCommandTest, LeavingAnEditStoresTheWordAndRewritesTheCardsTab) {
  struct Case {
    int code;
    int tag;
    const char* text;
    std::uint16_t word;
    const char* shown;
  };
  const Case cases[] = {
      {10, 0, "", 0x3FFF, "3FFF"},     {10, 3, "1", 0x0001, "0001"},
      {15, 1, "FFFF", 0x3FFF, "3FFF"}, {11, 2, "ABC", 0x0ABC, "0ABC"},
      {12, 3, "zz", 0x3FFF, "3FFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.text);
    CommandsRig rig(c.code);
    rig.devices.CfgIds = {1, 2, 3, 4};
    rig.commands.eCfgExit(c.tag, c.text);
    EXPECT_EQ(rig.devices.CfgIds[static_cast<std::size_t>(c.tag)], c.word);
    const bool ds9 = c.code == 11 || c.code == 12;
    EXPECT_EQ(rig.window.Log, std::vector<std::string>{ds9 ? "SetDs9Tab" : "SetPicTab"});
    const auto& ids = ds9 ? rig.window.Ds9.ids : rig.window.Pic.ids;
    EXPECT_EQ(ids[static_cast<std::size_t>(c.tag)], c.shown);
  }
}

TEST(IdEditCommandTest, TabStatesComeBackFromTheConfigurationWord) {
  CommandsRig rig(10);
  rig.devices.ShowPicConfig();
  const bool wdt = rig.window.Pic.wdt;
  rig.window.Pic.wdt = !wdt;  // the user changed the box, no save since
  rig.commands.eCfgExit(0, "12");
  EXPECT_EQ(rig.window.Pic.wdt, wdt);
}

TEST(IdEditCommandTest, EditOutsideTheIdWordsChangesNothing) {
  CommandsRig rig(10);
  const TBufArray ids = rig.devices.CfgIds;
  rig.commands.eCfgExit(4, "1");
  rig.commands.eCfgExit(-1, "1");
  EXPECT_EQ(rig.devices.CfgIds, ids);
  EXPECT_TRUE(rig.window.Log.empty());
  EXPECT_EQ(rig.commands.eCfgKeyPress(U'a'), U'a');
  EXPECT_EQ(rig.commands.eCfgKeyPress(U'g'), 0u);
}

}  // namespace
}  // namespace kestrel
