#include "workbench/IniFile.h"

#include <gtest/gtest.h>

#include "support/TempDirTest.h"

namespace kestrel {
namespace {

class IniFileTest : public testing_files::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ini_.SetFileName(Path("kestrel.ini"));
  }
  IniFile ini_;
};

// As a Windows program leaves it: CRLF, other letter case, blanks, commas,
// quotes, keys and sections of its own, a comment.
const std::string kWindowsFile =
    "; written on Windows\r\n"
    "[CONFIG]\r\n"
    "version=2.4.1.0\r\n"
    "PORT = 2\r\n"
    "Open1File=C:\\My Cards\\card one, copy.hex\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Unknown=keep me\r\n"
    "\r\n"
    "[Other]\r\n"
    "Port=99\r\n"
    "\r\n"
    "[dev_10]\r\n"
    "progmem=0\r\n";

TEST_F(IniFileTest, ReadsAWindowsFile) {
  WriteFile(ini_.FileName(), kWindowsFile);
  ini_.SetSection("Config");
  EXPECT_EQ(ini_.ReadInteger("Port", 0), 2);
  EXPECT_EQ(ini_.ReadString("Open1File", ""), "C:\\My Cards\\card one, copy.hex");
  EXPECT_EQ(ini_.ReadString("Quoted", ""), "  padded  ");
  EXPECT_EQ(ini_.ReadString("Missing", "dflt"), "dflt");
  ini_.SetSection("DEV_10");
  EXPECT_FALSE(ini_.ReadBool("ProgMem", true));
  ini_.SetSection("Nowhere");
  EXPECT_EQ(ini_.ReadInteger("Port", 7), 7);
}

TEST_F(IniFileTest, WriteChangesOnlyItsLineAndKeepsCrlf) {
  WriteFile(ini_.FileName(), kWindowsFile);
  ini_.SetSection("Config");
  ini_.WriteInteger("Port", 3);
  ini_.WriteString("Device", "11");
  ini_.SetSection("DEV_10");
  ini_.WriteBool("ProgMem", true);
  ini_.WriteBool("EepMem", false);
  ini_.SetSection("DEV_20");
  ini_.WriteBool("Lockbit1", true);

  EXPECT_EQ(ReadFile(ini_.FileName()),
            "; written on Windows\r\n"
            "[CONFIG]\r\n"
            "version=2.4.1.0\r\n"
            "PORT =3\r\n"
            "Open1File=C:\\My Cards\\card one, copy.hex\r\n"
            "Quoted=\"  padded  \"\r\n"
            "Unknown=keep me\r\n"
            "Device=11\r\n"
            "\r\n"
            "[Other]\r\n"
            "Port=99\r\n"
            "\r\n"
            "[dev_10]\r\n"
            "progmem=1\r\n"
            "EepMem=0\r\n"
            "\r\n"
            "[DEV_20]\r\n"
            "Lockbit1=1\r\n");
}

TEST_F(IniFileTest, OnlyAMatchedPairOfEnclosingQuotesIsDropped) {
  const struct {
    const char* line;
    const char* value;
  } rows[] = {
      {"v=\"two quotes\"", "two quotes"},
      {"v='single quotes'", "single quotes"},
      {"v=\"\"", ""},
      {"v=\"C:\\Cards\\one.hex", "\"C:\\Cards\\one.hex"},
      {"v=C:\\Cards\\one.hex\"", "C:\\Cards\\one.hex\""},
      {"v=\"mixed'", "\"mixed'"},
      {"v=\"", "\""},
      {"v=in \"the\" middle", "in \"the\" middle"},
  };
  ini_.SetSection("Config");
  for (const auto& r : rows) {
    WriteFile(ini_.FileName(), std::string("[Config]\r\n") + r.line + "\r\n");
    EXPECT_EQ(ini_.ReadString("v", "dflt"), r.value) << r.line;
  }
}

TEST_F(IniFileTest, FirstWriteCreatesTheFile) {
  ini_.SetSection("Config");
  ini_.WriteString("Version", "2.4.1.0");
  ini_.WriteBool("AutoConn", false);
  EXPECT_EQ(ReadFile(ini_.FileName()), "[Config]\nVersion=2.4.1.0\nAutoConn=0\n");
  EXPECT_EQ(ini_.ReadString("version", ""), "2.4.1.0");
}

TEST_F(IniFileTest, LastLineWithoutLineEnd) {
  WriteFile(ini_.FileName(), "[Config]\r\nPort=1");
  ini_.SetSection("Config");
  ini_.WriteString("Device", "10");
  ini_.SetSection("DEV_10");
  ini_.WriteString("ProgMem", "1");
  EXPECT_EQ(ReadFile(ini_.FileName()),
            "[Config]\r\nPort=1\r\nDevice=10\r\n\r\n[DEV_10]\r\nProgMem=1\r\n");
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysWins) {
  WriteFile(ini_.FileName(), "[A]\nk=1\nk=2\n[a]\nk=3\n");
  ini_.SetSection("a");
  EXPECT_EQ(ini_.ReadInteger("K", 0), 1);
  ini_.WriteInteger("k", 9);
  EXPECT_EQ(ReadFile(ini_.FileName()), "[A]\nk=9\nk=2\n[a]\nk=3\n");
}

TEST_F(IniFileTest, KeysBeforeAnySectionAreNotInOne) {
  WriteFile(ini_.FileName(),
            "\xEF\xBB\xBF"
            "Port=5\n[Config]\n");
  ini_.SetSection("Config");
  EXPECT_EQ(ini_.ReadInteger("Port", 0), 0);
  WriteFile(ini_.FileName(), "\xEF\xBB\xBF[Config]\nPort=5\n");
  EXPECT_EQ(ini_.ReadInteger("Port", 0), 5);
}

TEST_F(IniFileTest, ValueWithLineBreakStaysOnItsLine) {
  ini_.SetSection("DEV_10");
  ini_.WriteString("Load1_1", "a\r\n[Config]\nPort=9");
  ini_.SetSection("Config");
  EXPECT_EQ(ini_.ReadInteger("Port", -7), -7);
  ini_.SetSection("DEV_10");
  EXPECT_EQ(ini_.ReadString("Load1_1", ""), "a[Config]Port=9");
}

struct NumberCase {
  const char* text;
  int expected;
};

class IniNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(IniNumbers, ParsesWholeDecimalsOrGivesTheDefault) {
  EXPECT_EQ(IniFile::ParseInteger(GetParam().text, -99), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IniNumbers,
    testing::Values(NumberCase{"0", 0}, NumberCase{"12", 12}, NumberCase{" -1 ", -1},
                    NumberCase{"+7", 7}, NumberCase{"2147483647", 2147483647},
                    NumberCase{"-2147483648", -2147483647 - 1}, NumberCase{"2147483648", -99},
                    NumberCase{"99999999999999999999", -99}, NumberCase{"", -99},
                    NumberCase{"yes", -99}, NumberCase{"12abc", -99}, NumberCase{"1.5", -99},
                    NumberCase{"+-1", -99}, NumberCase{"++1", -99}, NumberCase{"-", -99}));

TEST_F(IniFileTest, BooleansReadAsNumbers) {
  WriteFile(ini_.FileName(), "[C]\na=2\nb=yes\nc=0\nd=-1\n");
  ini_.SetSection("C");
  EXPECT_TRUE(ini_.ReadBool("a", false));
  EXPECT_FALSE(ini_.ReadBool("b", false));
  EXPECT_TRUE(ini_.ReadBool("b", true));
  EXPECT_FALSE(ini_.ReadBool("c", true));
  EXPECT_TRUE(ini_.ReadBool("d", false));
}

TEST_F(IniFileTest, UnwritableFileRaisesNamingIt) {
  WriteFile(ini_.FileName(), "[Config]\nPort=1\n");
  ExpectAsOrdinaryUser([this]() -> std::string {
    namespace fs = std::filesystem;
    fs::permissions(ini_.FileName(), fs::perms::owner_read);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    ini_.SetSection("Config");
    try {
      ini_.WriteInteger("Port", 2);
      return "no error";
    } catch (const ESettingsWrite& e) {
      if (std::string(e.what()).find(ini_.FileName().string()) == std::string::npos) {
        return std::string("message without the file name: ") + e.what();
      }
    }
    return ReadFile(ini_.FileName()) == "[Config]\nPort=1\n" ? "" : "file changed";
  });
}

TEST_F(IniFileTest, ReadOnlyFileInWritableFolderIsNotReplaced) {
  WriteFile(ini_.FileName(), "[Config]\nPort=1\n");
  ExpectAsOrdinaryUser([this]() -> std::string {
    std::filesystem::permissions(ini_.FileName(), std::filesystem::perms::owner_read);
    ini_.SetSection("Config");
    try {
      ini_.WriteInteger("Port", 2);
      return "no error";
    } catch (const ESettingsWrite&) {
    }
    return ReadFile(ini_.FileName()) == "[Config]\nPort=1\n" ? "" : "file changed";
  });
}

TEST_F(IniFileTest, ReadOnlyFolderWithWritableFileIsWrittenInPlace) {
  WriteFile(ini_.FileName(), "[Config]\nPort=1\n");
  ExpectAsOrdinaryUser([this]() -> std::string {
    namespace fs = std::filesystem;
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    ini_.SetSection("Config");
    ini_.WriteInteger("Port", 2);
    const std::string text = ReadFile(ini_.FileName());
    return text == "[Config]\nPort=2\n" ? "" : "file holds: " + text;
  });
}

TEST_F(IniFileTest, UnreadableFileIsNeverReplaced) {
  WriteFile(ini_.FileName(), "[Config]\nPort=3\n[DEV_10]\nLoad1_1=a.hex\n");
  ExpectAsOrdinaryUser([this]() -> std::string {
    namespace fs = std::filesystem;
    fs::permissions(ini_.FileName(), fs::perms::owner_write);
    ini_.SetSection("Config");
    if (ini_.ReadInteger("Port", 0) != 0) return "read something from an unreadable file";
    try {
      ini_.WriteInteger("Port", 4);
      return "no error";
    } catch (const ESettingsWrite&) {
    }
    fs::permissions(ini_.FileName(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string text = ReadFile(ini_.FileName());
    return text == "[Config]\nPort=3\n[DEV_10]\nLoad1_1=a.hex\n" ? "" : "file holds: " + text;
  });
}

TEST_F(IniFileTest, ADirectoryInItsPlaceGivesDefaultsAndAnError) {
  std::filesystem::create_directory(ini_.FileName());
  ini_.SetSection("Config");
  EXPECT_EQ(ini_.ReadInteger("Port", 5), 5);
  EXPECT_THROW(ini_.WriteInteger("Port", 1), ESettingsWrite);
  EXPECT_TRUE(std::filesystem::is_directory(ini_.FileName()));
}

TEST_F(IniFileTest, WriteKeepsALinkAndThePermissions) {
  namespace fs = std::filesystem;
  const fs::path real = Path("real.ini");
  WriteFile(real, "[Config]\nPort=1\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(real, ini_.FileName());
  ini_.SetSection("Config");
  ini_.WriteInteger("Port", 2);
  EXPECT_TRUE(fs::is_symlink(ini_.FileName()));
  EXPECT_EQ(ReadFile(real), "[Config]\nPort=2\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace kestrel
