// A value written to the settings file reads back as written, also where the
// reading's trimming and quote dropping would change it.

#include <gtest/gtest.h>

#include <string>

#include "support/TempDirTest.h"
#include "workbench/IniFile.h"

namespace kestrel {
namespace {

class IniRoundTrip : public testing_files::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ini_.SetFileName(Path("kestrel.ini"));
    ini_.SetSection("DEV_10");
  }
  IniFile ini_;
};

TEST_F(IniRoundTrip, EveryValueReadsBackAsWritten) {
  struct {
    const char* value;
    const char* line;  // as it stands in the file
  } rows[] = {
      {"/cards/a.hex", "Load1_1=/cards/a.hex"},  // the usual case stays unquoted
      {"", "Load1_1="},
      {"a \"b\" c", "Load1_1=a \"b\" c"},
      {"\"", "Load1_1=\""},
      {"'", "Load1_1='"},
      {" a.hex", "Load1_1=\" a.hex\""},
      {"a.hex ", "Load1_1=\"a.hex \""},
      {"\ta.hex", "Load1_1=\"\ta.hex\""},
      {" ", "Load1_1=\" \""},
      {"\"a.hex\"", "Load1_1=\"\"a.hex\"\""},
      {"'a.hex'", "Load1_1=\"'a.hex'\""},
      {"\"'a'\"", "Load1_1=\"\"'a'\"\""},
      {"\"\"", "Load1_1=\"\"\"\""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("value [") + r.value + "]");
    ini_.WriteString("Load1_1", r.value);
    EXPECT_EQ(ReadFile(ini_.FileName()), std::string("[DEV_10]\n") + r.line + "\n");
    EXPECT_EQ(ini_.ReadString("Load1_1", "?"), r.value);
  }
}

}  // namespace
}  // namespace kestrel
