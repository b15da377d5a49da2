// One running copy per settings folder.
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "StartupRig.h"
#include "startup/SingleInstance.h"

namespace kestrel::test {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiApp();
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

TEST_F(SingleInstanceTest, ASecondStartIsRefusedAndAsksTheFirstToComeForward) {
  SingleInstance first(dir_.path());
  QSignalSpy raised(&first, &SingleInstance::RaiseRequested);
  ASSERT_TRUE(first.Start());
  EXPECT_TRUE(QFile::exists(first.LockFileName()));

  SingleInstance second(dir_.path() + "/");
  EXPECT_FALSE(second.Start());
  EXPECT_TRUE(raised.wait(5000));
  EXPECT_EQ(raised.count(), 1);
}

TEST_F(SingleInstanceTest, TheFolderIsFreeAgainOnceTheFirstHasEnded) {
  auto first = std::make_unique<SingleInstance>(dir_.path());
  ASSERT_TRUE(first->Start());
  first.reset();
  EXPECT_FALSE(QFile::exists(dir_.path() + "/kestrel.lock"));
  SingleInstance next(dir_.path());
  EXPECT_TRUE(next.Start());
}

TEST_F(SingleInstanceTest, CopiesWithOtherSettingsFoldersRunSideBySide) {
  QTemporaryDir other;
  SingleInstance a(dir_.path());
  SingleInstance b(other.path());
  EXPECT_TRUE(a.Start());
  EXPECT_TRUE(b.Start());
  EXPECT_NE(a.ServerName(), b.ServerName());
}

TEST_F(SingleInstanceTest, TheLockOfACopyThatDiedIsTakenOver) {
  // What a crashed copy leaves behind: a lock naming a process that is gone.
  QFile lock(dir_.path() + "/kestrel.lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write("99999999\nkestrel\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n");
  lock.close();
  SingleInstance instance(dir_.path());
  EXPECT_TRUE(instance.Start());
  SingleInstance second(dir_.path());
  EXPECT_FALSE(second.Start());
}

}  // namespace
}  // namespace kestrel::test
