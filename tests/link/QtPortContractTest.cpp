// The serial-port contract on the Qt port, opened on the emulator's
// pseudo-terminal.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <thread>

#include "SerialPortContract.h"
#include "qtlink/QtPortList.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/QtTimer.h"
#include "qvsim/PtyServer.h"

namespace kestrel {
namespace {

class PtyRig : public PortRig {
 public:
  PtyRig() : server_(qvsim::SimConfig{}, /*pace=*/false) {
    std::string error;
    if (!server_.Open(&error)) throw std::runtime_error(error);
    server_.Start();
  }
  ~PtyRig() override {
    port_.Close();
    server_.Stop();
  }
  ISerialPort& Port() override { return port_; }
  std::string GoodName() override { return server_.Path(); }
  std::string MissingName() override { return "/dev/kestrel-no-such-port"; }
  std::int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Settle() override { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }
  void Vanish() override { server_.Vanish(); }
  void WithSim(const std::function<void(qvsim::QvSim&)>& f) override {
    server_.WithSim([&](qvsim::QvSim& sim) {
      f(sim);
      return 0;
    });
  }

 private:
  qvsim::PtyServer server_;
  QtSerialPort port_;
};

INSTANTIATE_TEST_SUITE_P(PseudoTerminal, SerialPortContract,
                         ::testing::Values(PortRigMaker{"QtSerialPort",
                                                        [] { return std::make_unique<PtyRig>(); }}),
                         RigName);

TEST(QtSerialPortOnPty, IsTakenForAPseudoTerminal) {
  qvsim::PtyServer server(qvsim::SimConfig{}, false);
  ASSERT_TRUE(server.Open());
  QtSerialPort port;
  port.SetPort(server.Path());
  port.Open();
  EXPECT_TRUE(port.IsPseudoTerminal());
}

TEST(PortList, EmulatorEntriesFollowTheMachinePorts) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  qputenv("KESTREL_EXTRA_PORTS", "/dev/null:/dev/null");
  qvsim::PtyServer live(qvsim::SimConfig{}, false), orphan(qvsim::SimConfig{}, false);
  ASSERT_TRUE(live.Open());
  ASSERT_TRUE(orphan.Open());
  QDir().mkpath(runtime.path() + "/kestrel-qvsim");
  auto entry = [&](const QString& name, const std::string& path) {
    QFile f(runtime.path() + "/kestrel-qvsim/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(path + "\n"));
  };
  entry(QStringLiteral("qvsim-%1").arg(QCoreApplication::applicationPid()), live.Path());
  entry(QStringLiteral("qvsim-2147483000"), orphan.Path());  // its program has gone
  entry(QStringLiteral("qvsim-1"), "/dev/kestrel-gone");     // its terminal has gone

  const QStringList extra = ExtraPortNames();
  EXPECT_EQ(extra, (QStringList{"/dev/null", QString::fromStdString(live.Path())}));
  const QStringList all = AvailablePortNames();
  const int real = static_cast<int>(QSerialPortInfo::availablePorts().size());
  ASSERT_EQ(all.size(), real + 2);
  EXPECT_EQ(all.mid(real), extra);

  qunsetenv("KESTREL_EXTRA_PORTS");
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// The Qt platform classes under the link.
TEST(QtPlatform, MessageLinesBreakAtCarriageReturns) {
  EXPECT_EQ(QtDialogs::BreakLines("a\rb"), "a\nb");
  EXPECT_EQ(QtDialogs::BreakLines("a\r\nb"), "a\nb");
  EXPECT_EQ(QtDialogs::BreakLines("a\r\rb\r"), "a\n\nb\n");
  EXPECT_EQ(QtDialogs::BreakLines("a\nb"), "a\nb");
}

TEST(QtPlatform, TimerRestartsItsPeriodOnlyWhenSwitchedBackOn) {
  QtTimer timer;
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  QThread::msleep(300);
  timer.SetEnabled(true);  // already on: the period runs on
  EXPECT_LT(timer.RemainingMs(), 850);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  timer.SetEnabled(true);  // off and on: a fresh period
  EXPECT_GT(timer.RemainingMs(), 900);
  EXPECT_EQ(timer.Interval(), 1000);
  EXPECT_EQ(timer.Type(), Qt::PreciseTimer);  // a coarse one drifts 5% off its period
}

TEST(QtPlatform, ClockPausesAtLeastTheTimeAsked) {
  QtClock clock;
  const auto t0 = clock.NowMs();
  clock.Sleep(50);
  EXPECT_GE(clock.NowMs() - t0, 50);
}

}  // namespace
}  // namespace kestrel
