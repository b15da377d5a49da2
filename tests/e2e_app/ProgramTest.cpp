// The kestrel program as a user starts it: one running copy per settings file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

#include "support/WaitFor.h"

namespace {

using kestrel::WaitFor;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // A copy of its own, so the settings and the lock land in this folder.
    program_ = dir_.path() + "/kestrel";
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTREL_PROGRAM), program_));
  }
  void TearDown() override {
    for (QProcess* p : {&first_, &second_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }
  void Launch(QProcess& p) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // A run ended by kill leaves what it holds; that is what this test is about.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    p.setProcessEnvironment(env);
    p.start(program_, {});
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  QString LockFile() const { return dir_.path() + "/kestrel.lock"; }
  QByteArray LockOwner() const {
    QFile f(LockFile());
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
  }

  QTemporaryDir dir_;
  QString program_;
  QProcess first_;
  QProcess second_;
};

TEST_F(ProgramTest, ASecondStartBesideTheSameSettingsEndsAndTheFirstRunsOn) {
  Launch(first_);
  ASSERT_TRUE(
      WaitFor([&] { return LockOwner() == QByteArray::number(first_.processId()); }, 20000));

  Launch(second_);
  ASSERT_TRUE(second_.waitForFinished(20000));
  EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second_.exitCode(), 0);
  EXPECT_TRUE(second_.readAllStandardError().contains("already running"));
  EXPECT_EQ(first_.state(), QProcess::Running);

  // A copy that died holding the lock does not lock the user out.
  first_.kill();
  ASSERT_TRUE(first_.waitForFinished(5000));
  Launch(second_);
  EXPECT_TRUE(
      WaitFor([&] { return LockOwner() == QByteArray::number(second_.processId()); }, 20000));
  EXPECT_EQ(second_.state(), QProcess::Running);
}

#ifdef Q_OS_UNIX
// A stop signal ends the run as a close of the main window does: the settings
// file written and the lock given back; a second signal while closing ends it.
TEST_F(ProgramTest, AStopSignalClosesTheMainWindow) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    const QString ini = dir_.path() + "/kestrel.ini";
    QFile::remove(ini);
    Launch(first_);
    ASSERT_TRUE(
        WaitFor([&] { return LockOwner() == QByteArray::number(first_.processId()); }, 20000));
    ASSERT_EQ(::kill(static_cast<pid_t>(first_.processId()), signo), 0);
    ASSERT_TRUE(first_.waitForFinished(20000));
    EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first_.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(ini));
  }
}
#endif

}  // namespace
