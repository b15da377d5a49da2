#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CommandsRig.h"
#include "workbench/MainCommands.h"

namespace kestrel {
namespace {

const std::vector<std::uint8_t> kTwoWords = {0x34, 0x12, 0x78, 0x56};

TRecentList List(std::vector<std::string> entries) {
  TRecentList list{};
  for (std::size_t i = 0; i < entries.size(); ++i) list[i + 1] = entries[i];
  return list;
}

// The file-name labels the loads wrote, in order.
std::vector<std::string> LabelWrites(const FakeDeviceWindow& window) {
  std::vector<std::string> writes;
  for (const std::string& e : window.Log)
    if (e.rfind("LabFn", 0) == 0) writes.push_back(e);
  return writes;
}

// --- Open --------------------------------------------------------------------

TEST(OpenCommandTest, DialogStartsFromTheSlotsFieldsAndCancelChangesOnlyCurSlot) {
  CommandsRig rig(20);
  const std::string name = rig.dir.File("x.bin");
  rig.main.OpenFile[2] = name;
  rig.main.OpenFilter[2] = 2;
  rig.main.RecentFiles[2] = List({"a", "b"});
  const MainState before = rig.main;

  rig.commands.ActOpenClick(2);
  ASSERT_EQ(rig.fileDialogs.Runs.size(), 1u);
  const TFileDialog& d = rig.fileDialogs.Runs[0];
  EXPECT_EQ(d.Kind, FileDialogKind::Open);
  EXPECT_FALSE(d.Title.empty());
  EXPECT_EQ(d.Title, rig.window.Actions[ActionId::ActOpen2].Caption);
  EXPECT_EQ(d.FileName, name);
  EXPECT_EQ(d.InitialDir, rig.dir.Path.string() + "/");
  EXPECT_EQ(d.FilterIndex, 2);
  EXPECT_EQ(d.Filters.size(), 5u);

  EXPECT_EQ(rig.main.CurSlot, 2);
  EXPECT_EQ(rig.main.OpenFile, before.OpenFile);
  EXPECT_EQ(rig.main.OpenFilter, before.OpenFilter);
  EXPECT_EQ(rig.main.LastFile, before.LastFile);
  EXPECT_EQ(rig.main.RecentFiles, before.RecentFiles);
  EXPECT_TRUE(LabelWrites(rig.window).empty());
}

TEST(OpenCommandTest, NoNameOpensInTheCurrentFolderAndAStrayFilterShowsTheFirst) {
  CommandsRig rig(10);
  // The stored index and the one the dialog shows: the five filters' own, else the first.
  const std::pair<int, int> rows[] = {{0, 1}, {6, 1}, {-1, 1}, {1, 1}, {5, 5}};
  for (const auto& [stored, shown] : rows) {
    rig.main.OpenFilter[1] = stored;
    rig.commands.ActOpenClick(1);
    EXPECT_EQ(rig.fileDialogs.Runs.back().FilterIndex, shown) << stored;
    EXPECT_EQ(rig.fileDialogs.Runs.back().InitialDir, "");
  }
}

TEST(OpenCommandTest, SuccessfulOpenLoadsAndMovesTheNameToTheTop) {
  CommandsRig rig(20);
  const std::string c = rig.BinFile("c.bin", kTwoWords);
  const std::string n = rig.BinFile("n.bin", {0x11, 0x22});
  rig.main.RecentFiles[1] = List({"a", "b", c, "d", "e"});

  rig.fileDialogs.Choose(c, 2);
  rig.commands.ActOpenClick(1);
  EXPECT_EQ(rig.devices.ProgBuf[0], 0x1234);
  EXPECT_EQ(rig.Label(LabelId::LabFnProgMem), c);
  EXPECT_EQ(rig.main.RecentFiles[1], List({c, "a", "b", "d", "e"}));
  EXPECT_EQ(rig.main.OpenFile[1], c);
  EXPECT_EQ(rig.main.LastFile[1], c);
  EXPECT_EQ(rig.main.OpenFilter[1], 2);

  rig.fileDialogs.Choose(n, 1);
  rig.commands.ActOpenClick(1);
  EXPECT_EQ(rig.devices.ProgBuf[0], 0x2211);
  EXPECT_EQ(rig.main.RecentFiles[1], List({n, c, "a", "b", "d"}));
  EXPECT_EQ(rig.main.OpenFilter[1], 1);
  EXPECT_TRUE(rig.Messages().empty());
}

TEST(OpenCommandTest, FailedLoadTakesNameAndFilterButLeavesTheRecentList) {
  struct Case {
    const char* file;
    bool create;
    const char* message;
  };
  const Case cases[] = {
      {"x.txt", true, "File type error!"},
      {"gone.bin", false, "I/O-Error #2\rNo such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CommandsRig rig(10);
    const std::string name = c.create ? rig.dir.Write(c.file, "x") : rig.dir.File(c.file);
    rig.main.RecentFiles[1] = List({"a", "b"});
    rig.fileDialogs.Choose(name, 3);
    rig.commands.ActOpenClick(1);
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(rig.main.OpenFile[1], name);
    EXPECT_EQ(rig.main.LastFile[1], name);
    EXPECT_EQ(rig.main.OpenFilter[1], 3);
    EXPECT_EQ(rig.main.RecentFiles[1], List({"a", "b"}));
    EXPECT_EQ(rig.Label(LabelId::LabFnProgMem), "");
  }
}

TEST(OpenCommandTest, SlotsTheCardDoesNotShowAreIgnored) {
  CommandsRig rig(10);  // PIC: slots 1 and 2 only
  for (int slot : {0, 3, 4}) {
    rig.commands.ActOpenClick(slot);
    rig.commands.ActSaveExecute(slot);
  }
  EXPECT_TRUE(rig.fileDialogs.Runs.empty());
  EXPECT_EQ(rig.main.CurSlot, 0);
}

// --- Recent menu -------------------------------------------------------------

TEST(RecentMenuCommandTest, ItemsCarryEntryNumbersAndAChoiceMovesThenLoads) {
  CommandsRig rig(10);
  const std::string a = rig.BinFile("a.bin", {0x01});
  const std::string c = rig.BinFile("c.bin", {0xC0, 0xC1});
  rig.main.RecentFiles[2] = List({a, "", c, "", ""});

  rig.commands.BuildRecentMenu(2);
  EXPECT_EQ(rig.main.CurSlot, 2);
  const std::vector<TRecentMenuItem> items = rig.commandWindow.RecentItems;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "&1 " + a);
  EXPECT_EQ(items[1].Caption, "&3 " + c);
  EXPECT_EQ(items[1].Tag, 3);

  rig.commands.PopFilesClick(items[1].Caption);
  EXPECT_EQ(rig.main.RecentFiles[2], List({c, a, "", "", ""}));
  EXPECT_EQ(rig.main.LastFile[2], c);
  EXPECT_EQ(rig.main.OpenFile[2], c);
  EXPECT_EQ(rig.devices.EepBuf[1], 0xC1);
  EXPECT_EQ(rig.Label(LabelId::LabFnEepMem), c);

  // The next Save of the slot offers the file.
  rig.commands.ActSaveExecute(2);
  ASSERT_EQ(rig.fileDialogs.Runs.size(), 1u);
  EXPECT_EQ(rig.fileDialogs.Runs[0].FileName, c);
  EXPECT_EQ(rig.fileDialogs.Runs[0].InitialDir, rig.dir.Path.string() + "/");
}

TEST(RecentMenuCommandTest, EntryMovesUpEvenWhenItsLoadFails) {
  CommandsRig rig(20);
  const std::string gone = rig.dir.File("gone.hex");
  rig.main.RecentFiles[3] = List({"a", "b", gone});
  rig.commands.BuildRecentMenu(3);
  rig.commands.PopFilesClick("&3 " + gone);
  EXPECT_EQ(rig.main.RecentFiles[3], List({gone, "a", "b"}));
  EXPECT_EQ(rig.main.LastFile[3], gone);
  EXPECT_EQ(rig.Messages().size(), 1u);
}

TEST(RecentMenuCommandTest, CaptionsNoItemCanHaveAreIgnored) {
  CommandsRig rig(20);
  rig.main.RecentFiles[1] = List({"a", "b"});
  rig.commands.PopFilesClick("&1 a");  // no drop-down yet: no slot
  rig.commands.BuildRecentMenu(1);
  rig.commands.PopFilesClick("&9 b");
  rig.commands.PopFilesClick("");
  EXPECT_EQ(rig.main.RecentFiles[1], List({"a", "b"}));
  EXPECT_EQ(rig.main.LastFile[1], "");
  EXPECT_TRUE(rig.Messages().empty());
}

// --- Fast Open ---------------------------------------------------------------

TEST(FastOpenCommandTest, LoadsTheShownSlotsLastFilesWithSlotOneLast) {
  struct Case {
    int code;
    std::vector<int> present;  // slots whose OpenFile exists
    std::vector<int> loaded;   // in load order
  };
  const Case cases[] = {
      {20, {1, 2, 3}, {3, 2, 1}}, {20, {1, 3}, {3, 1}}, {20, {2, 3}, {}},
      {10, {1, 2, 3}, {2, 1}},    {10, {2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " with " << c.present.size() << " files");
    CommandsRig rig(c.code);
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string name = "s" + std::to_string(slot) + ".bin";
      const bool exists = std::count(c.present.begin(), c.present.end(), slot) > 0;
      rig.main.OpenFile[static_cast<std::size_t>(slot)] =
          exists ? rig.BinFile(name, {0x01}) : rig.dir.File(name);
    }
    rig.main.RecentFiles[1] = List({"r"});
    const MainState before = rig.main;

    rig.commands.FastOpenExecute();
    const bool pic = c.code < 20;
    std::vector<std::string> want;
    for (int slot : c.loaded) {
      const char* label = slot == 1   ? "LabFnProgMem="
                          : slot == 3 ? "LabFnEepMem="
                          : pic       ? "LabFnEepMem="
                                      : "LabFnDataMem=";
      want.push_back(label + rig.main.OpenFile[static_cast<std::size_t>(slot)]);
    }
    EXPECT_EQ(LabelWrites(rig.window), want);
    EXPECT_TRUE(rig.Messages().empty());
    EXPECT_EQ(rig.main.CurSlot, before.CurSlot);
    EXPECT_EQ(rig.main.OpenFile, before.OpenFile);
    EXPECT_EQ(rig.main.LastFile, before.LastFile);
    EXPECT_EQ(rig.main.RecentFiles, before.RecentFiles);
  }
}

TEST(FastOpenCommandTest, ProgramFilesDataBytesWinOverTheDataFile) {
  CommandsRig rig(20);
  const std::size_t dataAt = 2 * static_cast<std::size_t>(rig.devices.ProgTop + 1);
  std::vector<std::uint8_t> program(dataAt + 2, 0xFF);
  program[dataAt] = 0x22;  // data byte 0; byte 1 stays $FF
  rig.main.OpenFile[1] = rig.BinFile("p.bin", program);
  rig.main.OpenFile[2] = rig.BinFile("d.bin", {0x11, 0x11});
  rig.commands.FastOpenExecute();
  EXPECT_EQ(rig.devices.DataBuf[0], 0x22);
  EXPECT_EQ(rig.devices.DataBuf[1], 0x11);
}

// --- Save --------------------------------------------------------------------

TEST(SaveCommandTest, FirstSaveOfASlotStartsInTheProgramFolderWithNoName) {
  CommandsRig rig(20);
  rig.commands.ActSaveExecute(3);
  ASSERT_EQ(rig.fileDialogs.Runs.size(), 1u);
  const TFileDialog& d = rig.fileDialogs.Runs[0];
  EXPECT_EQ(d.Kind, FileDialogKind::Save);
  EXPECT_EQ(d.Title, rig.window.Actions[ActionId::ActSave3].Caption);
  EXPECT_FALSE(d.Title.empty());
  EXPECT_EQ(d.FileName, "");
  EXPECT_EQ(d.InitialDir, rig.main.ExePath);
  EXPECT_EQ(d.FilterIndex, 1);
  EXPECT_EQ(rig.main.CurSlot, 3);
  EXPECT_EQ(rig.main.LastFile[3], "");
  EXPECT_TRUE(rig.dir.Entries().empty());
}

TEST(SaveCommandTest, NameWithoutExtensionIsWrittenWithTheFiltersAndOfferedAsTyped) {
  CommandsRig rig(20);
  rig.main.OpenFile[2] = "o";
  rig.main.RecentFiles[2] = List({"r"});
  const std::string x = rig.dir.File("x");
  rig.fileDialogs.Choose(x, 2);
  rig.commands.ActSaveExecute(2);
  EXPECT_EQ(rig.dir.Entries(), std::vector<std::string>{"x.bin"});
  EXPECT_EQ(rig.main.LastFile[2], x);
  EXPECT_EQ(rig.main.OpenFile[2], "o");
  EXPECT_EQ(rig.main.OpenFilter[2], 1);
  EXPECT_EQ(rig.main.RecentFiles[2], List({"r"}));

  // The dialog keeps its filter; the name comes back as typed.
  rig.fileDialogs.Cancel();
  rig.commands.ActSaveExecute(2);
  ASSERT_EQ(rig.fileDialogs.Runs.size(), 2u);
  EXPECT_EQ(rig.fileDialogs.Runs[1].FileName, x);
  EXPECT_EQ(rig.fileDialogs.Runs[1].FilterIndex, 2);
  EXPECT_EQ(rig.fileDialogs.Runs[1].InitialDir, rig.dir.Path.string() + "/");
  // Another slot with no save yet starts from the program folder again.
  rig.commands.ActSaveExecute(1);
  EXPECT_EQ(rig.fileDialogs.Runs[2].FileName, "");
}

TEST(SaveCommandTest, SavedProgramOpensBackIntoClearedBuffers) {
  CommandsRig rig(10);
  rig.devices.ProgBuf[0] = 0x1234;
  rig.devices.ProgBuf[rig.devices.ProgBuf.size() - 1] = 0x0ABC;
  rig.devices.CfgIds = {1, 2, 3, 4};
  const TBufArray program = rig.devices.ProgBuf;
  const std::string file = rig.dir.File("p.hex");
  rig.fileDialogs.Choose(file);
  rig.commands.ActSaveExecute(1);

  rig.commands.GridContextPopup(1);
  rig.commands.PopFillClick(1);
  rig.devices.CfgIds = {0, 0, 0, 0};
  rig.commands.ActOpenClick(1);
  EXPECT_EQ(rig.devices.ProgBuf, program);
  EXPECT_EQ(rig.devices.CfgIds, (TBufArray{1, 2, 3, 4}));
  EXPECT_EQ(rig.main.RecentFiles[1][1], file);
  EXPECT_TRUE(rig.Messages().empty());
}

TEST(SaveCommandTest, FileBehindTheAddedExtensionIsReplacedOnlyWhenConfirmed) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    CommandsRig rig(20);
    const std::string old = rig.dir.Write("x.bin", "old");
    rig.fileDialogs.Overwrite = confirm;
    rig.fileDialogs.Choose(rig.dir.File("x"), 2);
    rig.commands.ActSaveExecute(3);
    EXPECT_EQ(rig.fileDialogs.Questions, std::vector<std::string>{old});
    EXPECT_EQ(TempDir::Read(old) == "old", !confirm);
    EXPECT_EQ(rig.main.LastFile[3], confirm ? rig.dir.File("x") : "");
  }
  // A name as the dialog saw it was asked about by the dialog itself.
  CommandsRig rig(20);
  const std::string y = rig.dir.Write("y.bin", "old");
  rig.fileDialogs.Choose(y, 2);
  rig.commands.ActSaveExecute(3);
  EXPECT_TRUE(rig.fileDialogs.Questions.empty());
  EXPECT_NE(TempDir::Read(y), "old");
}

// --- Commands given while another runs ---------------------------------------

TEST(NestedCommandTest, CommandsDuringAHexLoadAreIgnoredBeforeAnySlotFieldChanges) {
  CommandsRig rig(20);
  const std::string hex = rig.dir.Write("p.hex", HexRecord(0, kTwoWords) + "\r\n" + kHexEnd);
  const std::string other = rig.BinFile("o.bin", {0x99, 0x99});
  rig.main.OpenFile[2] = other;
  rig.main.RecentFiles[2] = List({other});
  rig.main.RecentFiles[3] = List({"a", other});
  const MainState before = rig.main;

  rig.pump.Action = [&] {
    EXPECT_TRUE(rig.commands.Busy());
    rig.fileDialogs.Choose(other, 2);
    rig.commands.ActOpenClick(2);
    rig.commands.ActSaveExecute(2);
    rig.commands.FastOpenExecute();
    rig.commands.BuildRecentMenu(3);
    rig.commands.PopFilesClick("&2 " + other);
  };
  rig.fileDialogs.Choose(hex, 1);
  rig.commands.ActOpenClick(1);

  EXPECT_GT(rig.pump.Calls, 0);
  EXPECT_EQ(rig.fileDialogs.Runs.size(), 1u);
  EXPECT_EQ(rig.main.CurSlot, 1);
  EXPECT_TRUE(rig.commandWindow.RecentItems.empty());
  for (std::size_t s : {2u, 3u}) {
    EXPECT_EQ(rig.main.OpenFile[s], before.OpenFile[s]) << s;
    EXPECT_EQ(rig.main.OpenFilter[s], before.OpenFilter[s]) << s;
    EXPECT_EQ(rig.main.LastFile[s], before.LastFile[s]) << s;
    EXPECT_EQ(rig.main.RecentFiles[s], before.RecentFiles[s]) << s;
  }
  EXPECT_EQ(rig.devices.ProgBuf[0], 0x1234);
  EXPECT_EQ(rig.devices.DataBuf[0], 0xFF);
  EXPECT_EQ(rig.main.RecentFiles[1][1], hex);
  EXPECT_FALSE(rig.commands.Busy());

  // Once it has ended the commands work again.
  rig.pump.Action = nullptr;
  rig.commands.BuildRecentMenu(3);
  EXPECT_EQ(rig.commandWindow.RecentItems.size(), 2u);
}

TEST(NestedCommandTest, FastOpenDuringAFileDialogIsIgnored) {
  CommandsRig rig(20);
  rig.main.OpenFile[1] = rig.BinFile("p.bin", kTwoWords);
  rig.fileDialogs.Answer = [&](TFileDialog&) {
    rig.commands.FastOpenExecute();  // a connection finishing under the dialog
    return false;
  };
  rig.commands.ActOpenClick(2);
  rig.commands.ActSaveExecute(1);
  EXPECT_EQ(rig.devices.ProgBuf[0], 0xFFFF);
  EXPECT_TRUE(LabelWrites(rig.window).empty());
}

TEST(NestedCommandTest, OpenDuringARecentFileLoadIsIgnored) {
  CommandsRig rig(10);
  const std::string hex = rig.dir.Write("p.hex", HexRecord(0, kTwoWords) + "\r\n" + kHexEnd);
  rig.main.RecentFiles[1] = List({"a", hex});
  rig.pump.Action = [&] { rig.commands.ActOpenClick(1); };
  rig.commands.BuildRecentMenu(1);
  rig.commands.PopFilesClick("&2 " + hex);
  EXPECT_TRUE(rig.fileDialogs.Runs.empty());
  EXPECT_EQ(rig.main.CurSlot, 1);
  EXPECT_EQ(rig.main.RecentFiles[1], List({hex, "a"}));
  EXPECT_EQ(rig.devices.ProgBuf[0], 0x1234);
}

}  // namespace
}  // namespace kestrel
