#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagefiles/TFileIo.h"
#include "support/TempDir.h"
#include "workbench/FileDialogs.h"
#include "workbench/FillMenu.h"
#include "workbench/IdEdit.h"
#include "workbench/RecentFiles.h"

namespace kestrel {
namespace {

TEST(FillMenuTest, ValueAndCaptionsByGridAndBlankWord) {
  struct Case {
    int grid;
    int blank;
    int value;
    const char* fillFF;
    const char* fill00;
  };
  const Case cases[] = {
      {1, 0x3FFF, 0x3FFF, "Fill buffer with $3FFF", "Fill buffer with $0000"},
      {1, 0xFFFF, 0xFFFF, "Fill buffer with $FFFF", "Fill buffer with $0000"},
      {2, 0x3FFF, 0xFF, "Fill buffer with $FF", "Fill buffer with $00"},
      {3, 0xFFFF, 0xFF, "Fill buffer with $FF", "Fill buffer with $00"},
  };
  for (const Case& c : cases) {
    const TFillMenu m = FillMenuFor(c.grid, c.blank);
    EXPECT_EQ(m.Value, c.value) << c.grid;
    EXPECT_EQ(m.FillFFCaption, c.fillFF) << c.grid;
    EXPECT_EQ(m.Fill00Caption, c.fill00) << c.grid;
  }
  // FillFF fills with the offered value, Fill00 with its Tag 0.
  EXPECT_EQ(FillItemValue(1, 0x3FFF), 0x3FFF);
  EXPECT_EQ(FillItemValue(0, 0x3FFF), 0);
}

TEST(IdEditTest, KeyFilterPassesBackspaceAndHexDigitsOnly) {
  const std::u32string pass = U"\b0123456789ABCDEFabcdef";
  for (char32_t k : pass) EXPECT_EQ(IdEditKey(k), k) << static_cast<unsigned>(k);
  const std::u32string drop = U"gGzZ $-+.\r\n\t\x16\x1B\x7F\u00E9\u0661\U0001D7D8";
  for (char32_t k : drop) EXPECT_EQ(IdEditKey(k), 0u) << static_cast<unsigned>(k);
}

TEST(IdEditTest, TextToIdWord) {
  struct Case {
    const char* text;
    unsigned value;
  };
  const Case cases[] = {
      {"", 0x3FFF},         {"1", 0x0001},        {"FFFF", 0x3FFF},      {"4000", 0x0000},
      {"abcd", 0x2BCD},     {"12G4", 0x3FFF},     {" 12", 0x3FFF},       {"0", 0x0000},
      {"$12", 0x3FFF},      {"FFFFFFFF", 0x3FFF}, {"000000001", 0x0001}, {"123456789", 0x3FFF},
      {"00001234", 0x1234},
  };
  for (const Case& c : cases) EXPECT_EQ(IdEditValue(c.text), c.value) << '"' << c.text << '"';
}

TRecentList List(std::vector<std::string> entries) {
  TRecentList list{};
  for (std::size_t i = 0; i < entries.size(); ++i) list[i + 1] = entries[i];
  return list;
}

TEST(RecentFilesTest, MoveNameToTop) {
  struct Case {
    std::vector<std::string> before;
    std::string name;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{"a", "b", "c", "d", "e"}, "c", {"c", "a", "b", "d", "e"}},
      {{"a", "b", "c", "d", "e"}, "a", {"a", "b", "c", "d", "e"}},
      {{"a", "b", "c", "d", "e"}, "n", {"n", "a", "b", "c", "d"}},
      {{"a", "b", "c", "d", "e"}, "e", {"e", "a", "b", "c", "d"}},
      // Letter case counts: a new entry beside the old one.
      {{"a.hex", "b", "", "", ""}, "A.HEX", {"A.HEX", "a.hex", "b", "", ""}},
      // Free entries move down like names.
      {{"", "", "", "", ""}, "n", {"n", "", "", "", ""}},
      {{"a", "", "c", "", "e"}, "n", {"n", "a", "", "c", ""}},
  };
  for (const Case& c : cases) {
    TRecentList list = List(c.before);
    MoveNameToTop(list, c.name);
    EXPECT_EQ(list, List(c.after)) << c.name;
  }
}

TEST(RecentFilesTest, MoveNameToTopWithAnEntryItselfAsTheName) {
  TRecentList list = List({"a", "b", "c", "d", "e"});
  MoveNameToTop(list, list[4]);
  EXPECT_EQ(list, List({"d", "a", "b", "c", "e"}));
}

TEST(RecentFilesTest, MoveEntryToTop) {
  TRecentList list = List({"a", "", "c", "", ""});
  MoveEntryToTop(list, 3);
  EXPECT_EQ(list, List({"c", "a", "", "", ""}));
  MoveEntryToTop(list, 1);
  EXPECT_EQ(list, List({"c", "a", "", "", ""}));
  MoveEntryToTop(list, 6);
  EXPECT_EQ(list, List({"c", "a", "", "", ""}));
}

TEST(RecentFilesTest, MenuItemsKeepEntryNumbersAndCaptionsReadBack) {
  const TRecentList list = List({"/x/a.hex", "", "/x/c d.bin", "", ""});
  const std::vector<TRecentMenuItem> items = RecentMenuItems(list);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "&1 /x/a.hex");
  EXPECT_EQ(items[0].Tag, 1);
  EXPECT_EQ(items[1].Caption, "&3 /x/c d.bin");
  EXPECT_EQ(items[1].Tag, 3);
  EXPECT_TRUE(RecentMenuItems(List({})).empty());

  for (const TRecentMenuItem& item : items) {
    const auto choice = RecentChoiceOf(item.Caption);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->Entry, item.Tag);
    EXPECT_EQ(choice->Name, list[static_cast<std::size_t>(item.Tag)]);
  }
  for (const char* bad : {"", "&1 ", "&0 x", "&6 x", "&x y", "&"})
    EXPECT_FALSE(RecentChoiceOf(bad).has_value()) << bad;
}

TEST(FileNameHelpersTest, FolderPart) {
  struct Case {
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {"/home/u/a.hex", "/home/u/"},       {"a.hex", ""},     {"", ""},
      {"C:\\cards\\a.hex", "C:\\cards\\"}, {"C:a.hex", "C:"}, {"/x/", "/x/"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderPart(c.name), c.folder) << c.name;
}

TEST(FileNameHelpersTest, SaveFileNameAddsTheFiltersExtensionOnlyWithoutOne) {
  EXPECT_EQ(SaveFileName("x", 1), "x.hex");
  EXPECT_EQ(SaveFileName("x", 2), "x.bin");
  EXPECT_EQ(SaveFileName("x", 3), "x");
  EXPECT_EQ(SaveFileName("x.H8", 2), "x.H8");
  EXPECT_EQ(SaveFileName("x.", 2), "x.");
  EXPECT_EQ(SaveFileName("dir.v2/x", 1), "dir.v2/x.hex");
}

TEST(FileNameHelpersTest, FileExistsForFilesOnly) {
  TempDir dir;
  const std::string file = dir.Write("a.hex", "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.File("b.hex")));
  EXPECT_FALSE(FileExists(dir.Path.string()));
  EXPECT_FALSE(FileExists(""));
}

TEST(FileDialogsTest, FiltersAndOptions) {
  const TFileDialog open = MakeOpDlg();
  EXPECT_EQ(FilterText(open),
            "IHX8 Files (*.hex,*.h8)|*.hex;*.h8|Binary Files (*.bin)|*.bin|AVR Object Files "
            "(*.obj)|*.obj|AVR Hex-Eeprom Files (*.eep)|*.eep|CRD Files (*.crd)|*.crd");
  EXPECT_EQ(open.Options, ofFileMustExist | ofPathMustExist | ofHideReadOnly | ofNoChangeDir);
  EXPECT_EQ(open.FilterIndex, 1);
  EXPECT_TRUE(open.DefaultExt.empty());

  const TFileDialog save = MakeSaveDlg();
  EXPECT_EQ(FilterText(save), "IHX8 Files (*.hex,*.h8)|*.hex;*.h8|Binary Files (*.bin)|*.bin");
  EXPECT_EQ(save.Options, ofOverwritePrompt | ofHideReadOnly | ofNoChangeDir);
  EXPECT_EQ(save.FilterIndex, 1);
  EXPECT_TRUE(save.DefaultExt.empty());
}

}  // namespace
}  // namespace kestrel
