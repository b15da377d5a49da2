// A stop signal sent to the running program in the middle of a Read: the
// program, on a real X server so that the Read starts as a user starts it (F2),
// drives the emulator program on a pseudo-terminal. The operation must end
// through its own close, its closing commands on the wire, before the program
// ends as Exit ends it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "support/WaitFor.h"

namespace {

using kestrel::WaitFor;

void Stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
}

// The first line a process prints, without its line end.
QString FirstLine(QProcess& p) {
  for (int waited = 0; !p.canReadLine() && waited < 10000; waited += 100) p.waitForReadyRead(100);
  return QString::fromUtf8(p.readLine()).trimmed();
}

class StopSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb_.isEmpty() || xdotool_.isEmpty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(dir_.isValid());
    // Also the runtime folder, so no other emulator's entry reaches the port list.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program_ = dir_.path() + "/kestrel";
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTREL_PROGRAM), program_));
    server_.start(xvfb_, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(server_.waitForStarted(10000));
    display_ = ":" + FirstLine(server_);
    ASSERT_GT(display_.size(), 1);
  }
  void TearDown() override {
    for (QProcess* p : {&program_run_, &sim_, &server_}) Stop(*p);
  }

  QString Log() const { return dir_.path() + "/commands.log"; }
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    QFile f(Log());
    if (!f.open(QIODevice::ReadOnly)) return out;
    while (!f.atEnd()) out.push_back(f.readLine().trimmed().toStdString());
    return out;
  }
  int Count(const std::string& cmd) const {
    int n = 0;
    for (const auto& c : Commands()) n += c == cmd;
    return n;
  }
  QString Xdotool(const QStringList& args) {
    QProcess x;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    x.setProcessEnvironment(env);
    x.start(xdotool_, args);
    x.waitForFinished(20000);
    return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
  }

  // The emulator with a card 10 on a fresh terminal, then the program set to
  // connect to it at start-up; returns once the link is in binary mode.
  void StartConnected() {
    Stop(sim_);
    QFile::remove(Log());
    sim_.start(QStringLiteral(QVSIM_PROGRAM),
               {"--no-registry", "--card", "10", "--stamp", "101004", "--command-log", Log()});
    ASSERT_TRUE(sim_.waitForStarted(10000));
    const QString pty = FirstLine(sim_);
    ASSERT_TRUE(pty.startsWith("/dev/"));

    // The terminal is named by the environment and comes after the real ports.
    const auto portIndex = QSerialPortInfo::availablePorts().size();
    QFile ini(dir_.path() + "/kestrel.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Config]\r\nAutoConn=1\r\nSmartAutostart=0\r\nDevice=10\r\nPort=" +
              QByteArray::number(portIndex) + "\r\n");
    ini.close();
    QFile::remove(dir_.path() + "/kestrel.lock");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("KESTREL_EXTRA_PORTS", pty);
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program_run_.setProcessEnvironment(env);
    program_run_.start(program_, {});
    ASSERT_TRUE(program_run_.waitForStarted(10000));
    // The keep-alive runs once the programmer is in binary mode.
    ASSERT_TRUE(WaitFor([&] { return Count("*") > 0; }, 20000)) << "no connection";
  }

  // F2 on the main window, as a user starts a Read.
  void StartRead() {
    const QString pid = QString::number(program_run_.processId());
    const QString window =
        Xdotool({"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "KESTREL"})
            .section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty());
    Xdotool({"windowfocus", "--sync", window});
    Xdotool({"key", "F2"});
  }

  QTemporaryDir dir_;
  QString xvfb_, xdotool_, program_, display_;
  QProcess server_, sim_, program_run_;
};

TEST_F(StopSignalTest, MidReadTheOperationClosesBeforeTheProgramEnds) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    StartConnected();
    if (HasFatalFailure()) return;
    StartRead();
    if (HasFatalFailure()) return;
    // Well inside the program memory: 1024 words, each one "R04" and one "I".
    ASSERT_TRUE(WaitFor([&] { return Count("R04") >= 100; }, 20000)) << "no Read";
    ASSERT_EQ(::kill(static_cast<pid_t>(program_run_.processId()), signo), 0);
    ASSERT_TRUE(program_run_.waitForFinished(20000));
    EXPECT_EQ(program_run_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_run_.exitCode(), 0);
    // The emulator writes its log after every command it took: stopping it
    // writes the rest.
    Stop(sim_);

    std::vector<std::string> sent;
    for (const std::string& c : Commands()) {
      if (c != "*") sent.push_back(c);
    }
    EXPECT_LT(Count("R04"), 1024) << "the Read ran to its end";
    ASSERT_GE(sent.size(), 2u);
    // A QV2000: no second display field to clear.
    EXPECT_EQ(std::vector<std::string>(sent.end() - 2, sent.end()),
              (std::vector<std::string>{"M0", "D----"}));
    EXPECT_EQ(Count("M0"), 1);
    QFile ini(dir_.path() + "/kestrel.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Version=")) << "settings not written";
  }
}

}  // namespace
