// Where kestrel.ini lives: beside the program, or the per-user folder when the
// program's folder takes no writes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StartupRig.h"
#include "startup/AppPaths.h"
#include "support/AsOrdinaryUser.h"

namespace kestrel::test {
namespace {

class SettingsFolderTest : public ::testing::Test {
 protected:
  // No application object: the folder choice runs before there is one, and
  // the check as another user runs in a child of a single thread.
  void SetUp() override { ASSERT_TRUE(root_.isValid()); }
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

TEST_F(SettingsFolderTest, AReadOnlyProgramFolderFallsBackToTheUserFolder) {
  ASSERT_TRUE(QDir().mkpath(Path("program")));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing_support::ExpectAsOrdinaryUser(root_.path().toStdString(), [this]() -> std::string {
    QFile::setPermissions(Path("program"), QFile::ReadOwner | QFile::ExeOwner);
    std::string error;
    const QString got = SettingsFolder(Path("program"), Path("user"));
    if (!Refuses(Path("program"))) {
      error = "the read-only folder took a file";
    } else if (got != Path("user/")) {
      error = "settings folder " + got.toStdString();
    } else if (!QFileInfo(Path("user")).isDir()) {
      error = "user folder not created";
    }
    // This child made its own folder and ends without tidying up otherwise.
    QFile::setPermissions(Path("program"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    root_.remove();
    return error;
  });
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
