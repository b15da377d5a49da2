// Where kestrel.ini lives: beside the program, or the per-user folder when the
// program's folder takes no writes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StartupRig.h"
#include "startup/AppPaths.h"

namespace kestrel::test {
namespace {

class SettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiApp();
    ASSERT_TRUE(root_.isValid());
  }
  void TearDown() override {
    QFile::setPermissions(Path("program"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Path(const QString& name) const { return root_.path() + '/' + name; }
  // Whether the folder really refuses a new file (it does not for root).
  static bool Refuses(const QString& dir) {
    QFile probe(dir + "/probe");
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.remove();
    return false;
  }
  QTemporaryDir root_;
};

TEST_F(SettingsFolderTest, AWritableProgramFolderKeepsTheSettings) {
  ASSERT_TRUE(QDir().mkpath(Path("program")));
  EXPECT_EQ(SettingsFolder(Path("program"), Path("user")), Path("program/"));
  EXPECT_FALSE(QFileInfo::exists(Path("user")));
  EXPECT_TRUE(QDir(Path("program")).entryList(QDir::Files).isEmpty()) << "the probe is removed";
}

TEST_F(SettingsFolderTest, AProgramFolderThatTakesNoFileFallsBackToTheUserFolder) {
  // Below a plain file no file can be made, whoever runs the test.
  QFile blocker(Path("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(SettingsFolder(Path("blocker/program"), Path("user/kestrel")), Path("user/kestrel/"));
  EXPECT_TRUE(QFileInfo(Path("user/kestrel")).isDir()) << "created on demand";
}

TEST_F(SettingsFolderTest, AReadOnlyProgramFolder) {
  ASSERT_TRUE(QDir().mkpath(Path("program")));
  QFile::setPermissions(Path("program"), QFile::ReadOwner | QFile::ExeOwner);
  if (!Refuses(Path("program"))) GTEST_SKIP() << "this user writes into read-only folders";
  EXPECT_EQ(SettingsFolder(Path("program"), Path("user")), Path("user/"));
}

TEST_F(SettingsFolderTest, AWritableFileInAReadOnlyFolderIsStillUsed) {
  ASSERT_TRUE(QDir().mkpath(Path("program")));
  QFile ini(Path("program/kestrel.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Config]\n");
  ini.close();
  QFile::setPermissions(Path("program"), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(SettingsFolder(Path("program"), Path("user")), Path("program/"));
  QFile::setPermissions(Path("program"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile check(Path("program/kestrel.ini"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), "[Config]\n") << "the check changes nothing in the file";
}

}  // namespace
}  // namespace kestrel::test
