// The ready sound on a real audio server: a private PulseAudio daemon with a
// null sink, the program's QtSoundList, and a Program through the operation
// window whose READY pause blocks the GUI thread as the program's clock does.
// Skipped where no PulseAudio daemon can be started.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "progress/ActionsView.h"
#include "progress/ActionsWindow.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtSoundList.h"
#include "qtplatform/QtTimer.h"
#include "qvsim/Cards.h"
#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"
#include "qvsim/VirtualClock.h"
#include "qvsim/VirtualTimer.h"
#include "support/ActionsAndLink.h"
#include "support/OffscreenApp.h"
#include "support/RecordingErrors.h"

namespace kestrel {
namespace {

using Steady = std::chrono::steady_clock;

double MsBetween(Steady::time_point from, Steady::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A program with its standard output on a pipe (or on /dev/null), ended with
// SIGTERM, and by the kernel should this test die first.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args, bool readOut = true) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::array<int, 2> fds{-1, -1};
    if (readOut && pipe2(fds.data(), O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_WRONLY);
      dup2(readOut ? fds[1] : null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    if (!readOut) return;
    close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    Stop();
    if (out_ >= 0) close(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    missing_ = WIFEXITED(status) && WEXITSTATUS(status) == 127;
    return false;
  }
  // It ended because it could not be run.
  bool Missing() const { return missing_; }
  int Out() const { return out_; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool missing_ = false;
};

// The output of a short command, or nothing when it failed.
std::optional<std::string> Run(const std::string& command) {
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return std::nullopt;
  std::string out;
  std::array<char, 512> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  if (pclose(p) != 0) return std::nullopt;
  return out;
}

// A PulseAudio daemon of this process alone, with one null sink, reached
// through PULSE_SERVER; made before the first use of Qt Multimedia so that Qt
// finds it.
class PrivatePulse {
 public:
  static PrivatePulse& Get() {
    static auto* pulse = new PrivatePulse;  // ended by TearDownTestSuite
    return *pulse;
  }
  bool Up() const { return up_; }
  const std::string& Why() const { return why_; }
  void End() {
    daemon_.reset();
    dir_.remove();
    up_ = false;
  }

 private:
  PrivatePulse() {
    if (!dir_.isValid()) {
      why_ = "no temporary folder";
      return;
    }
    const std::string root = dir_.path().toStdString();
    mkdir((root + "/home").c_str(), 0700);
    mkdir((root + "/runtime").c_str(), 0700);
    // The daemon and the clients keep their state here, not in the user's.
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    const std::string socket = root + "/native";
    daemon_ = std::make_unique<Child>(
        std::vector<std::string>{"pulseaudio", "-n", "-F", "/dev/null", "--daemonize=no",
                                 "--system=false", "--exit-idle-time=-1", "--disallow-exit",
                                 "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                                 "--log-target=stderr", "-L", "module-null-sink", "-L",
                                 "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
        false);
    if (!daemon_->Started()) {
      why_ = "pulseaudio cannot be started";
      return;
    }
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    const auto until = Steady::now() + std::chrono::seconds(10);
    while (Steady::now() < until) {
      if (!daemon_->Running()) {
        why_ = daemon_->Missing() ? "pulseaudio is not installed" : "pulseaudio ended at start";
        return;
      }
      if (Run("pactl info")) {
        up_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why_ = "pulseaudio does not answer pactl";
  }

  QTemporaryDir dir_;
  std::unique_ptr<Child> daemon_;
  bool up_ = false;
  std::string why_;
};

// When the sink saw its first stream, polled with pactl from a thread of its own.
class SinkInputWatch {
 public:
  SinkInputWatch() {
    poller_ = std::thread([this] {
      while (!stop_) {
        const std::optional<std::string> list = Run("pactl list short sink-inputs");
        const auto at = Steady::now();
        if (list && !list->empty()) {
          std::lock_guard<std::mutex> lock(m_);
          if (!first_) first_ = at;
        }
      }
    });
  }
  ~SinkInputWatch() {
    stop_ = true;
    poller_.join();
  }
  SinkInputWatch(const SinkInputWatch&) = delete;
  SinkInputWatch& operator=(const SinkInputWatch&) = delete;

  std::optional<Steady::time_point> First() {
    std::lock_guard<std::mutex> lock(m_);
    return first_;
  }

 private:
  std::mutex m_;
  std::optional<Steady::time_point> first_;
  std::atomic<bool> stop_{false};
  std::thread poller_;
};

// When sound started on the null sink: its monitor recorded by parec, an
// onset being the first loud sample after at least 50 ms of silence.
class MonitorWatch {
 public:
  MonitorWatch()
      : parec_({"parec", "--device=null.monitor", "--raw", "--format=s16le", "--channels=1",
                "--rate=22050", "--latency-msec=10"}) {
    if (!parec_.Started()) return;
    reader_ = std::thread([this] {
      constexpr int kQuietSamples = 22050 / 20;
      constexpr int kLoud = 64;
      int quiet = kQuietSamples;
      std::array<std::int16_t, 256> samples{};
      ssize_t n = 0;
      while ((n = read(parec_.Out(), samples.data(), sizeof samples)) > 0) {
        const auto at = Steady::now();
        std::lock_guard<std::mutex> lock(m_);
        recording_ = true;
        for (ssize_t i = 0; i < n / 2; ++i) {
          if (std::abs(samples[static_cast<std::size_t>(i)]) <= kLoud) {
            ++quiet;
            continue;
          }
          if (quiet >= kQuietSamples) onsets_.push_back(at);
          quiet = 0;
        }
      }
    });
  }
  ~MonitorWatch() {
    parec_.Stop();
    if (reader_.joinable()) reader_.join();
  }
  MonitorWatch(const MonitorWatch&) = delete;
  MonitorWatch& operator=(const MonitorWatch&) = delete;

  // The sink's silence is arriving, so a sound would be seen.
  bool Recording() {
    std::lock_guard<std::mutex> lock(m_);
    return recording_;
  }
  std::vector<Steady::time_point> Onsets() {
    std::lock_guard<std::mutex> lock(m_);
    return onsets_;
  }

 private:
  Child parec_;
  std::thread reader_;
  std::mutex m_;
  bool recording_ = false;
  std::vector<Steady::time_point> onsets_;
};

// The program's clock for the operation window, noting when each pause began
// and ended.
class PauseClock : public IClock {
 public:
  struct Pause {
    int ms;
    Steady::time_point from;
    Steady::time_point to;
  };
  std::int64_t NowMs() const override { return clock_.NowMs(); }
  void Sleep(int ms) override {
    const auto from = Steady::now();
    clock_.Sleep(ms);
    Pauses.push_back({ms, from, Steady::now()});
  }
  std::vector<Pause> Pauses;

 private:
  QtClock clock_;
};

// The card of a catalogue code, noting when "M0" last reached the programmer:
// after an operation, the first of the window's closing commands.
class ClosingCard : public qvsim::ICardModel {
 public:
  explicit ClosingCard(int code) : card_(qvsim::MakeCard(code)) {}
  int CardStatus() const override { return card_->CardStatus(); }
  std::optional<std::string> Execute(const std::string& command) override {
    if (command == "M0") m0 = Steady::now();
    return card_->Execute(command);
  }
  std::optional<Steady::time_point> m0;

 private:
  std::unique_ptr<qvsim::SimCard> card_;
};

class Lamp : public ILinkView {
 public:
  bool LampActive() const override { return false; }
  void SetLampActive(bool) override {}
  void SetConnectDown(bool) override {}
  void SetDeviceActionsEnabled(bool) override {}
  void SetPortListEnabled(bool) override {}
  std::string SelectedPortName() const override { return qvsim::SimPort::kDefaultName; }
  void SetQvPane(const std::string&) override {}
  bool LoadAtConnect() const override { return false; }
  void FastOpen() override {}
};

class ReadySoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PrivatePulse::Get();
    OffscreenApp();
  }
  static void TearDownTestSuite() { PrivatePulse::Get().End(); }

  void SetUp() override {
    if (!PrivatePulse::Get().Up()) GTEST_SKIP() << PrivatePulse::Get().Why();
    ASSERT_FALSE(QMediaDevices::audioOutputs().isEmpty()) << "Qt does not see the null sink";
  }
};

// The operation window and the link as the program builds them, on the
// in-process emulator (its link on the virtual clock), with the program's
// sound list and a real clock for the operation window's pauses.
struct ProgramRig {
  explicit ProgramRig(QtSoundList& s) : sounds(s) {
    main.setGeometry(100, 100, 600, 400);
    main.show();
    ConnectActions(win, link.actions);
    parts.boxes.SetChecked(Box::cbSmartAuto, false);
    parts.boxes.SetChecked(Box::cbWarnEnable, false);
    parts.boxes.SetChecked(Box::cbSoundReady, true);
    parts.main.Device = 10;
    parts.devices.SetupDevice();
    sim.SetCard(&card);
    link.com.Connect();
  }
  ~ProgramRig() { sim.SetCard(nullptr); }
  ProgramRig(const ProgramRig&) = delete;
  ProgramRig& operator=(const ProgramRig&) = delete;

  qvsim::VirtualClock linkClock;
  qvsim::VirtualTimer tim1{linkClock};
  qvsim::QvSim sim;
  qvsim::SimPort port{sim, linkClock};
  ClosingCard card{10};
  QWidget main;
  ActionsWindow win{&main};
  ActionsView view{win};
  QtEventPump pump;
  QtDialogs dialogs{&main};
  Lamp lamp;
  RecordingErrors errors;
  ActionsStandIns parts;
  PauseClock pauses;
  QtSoundList& sounds;
  OperationsCore link{[this](TCom& com) {
                        return ActionsDeps{view,        *win.Timer1, com,     parts.devices,
                                           parts.boxes, lamp,        dialogs, errors,
                                           pump,        pauses,      sounds,  parts.memo};
                      },
                      {port, tim1, linkClock, pump, lamp, errors}};
};

// Runs the event loop for ms, as the program does between operations.
void RunEvents(int ms) {
  const auto until = Steady::now() + std::chrono::milliseconds(ms);
  while (Steady::now() < until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST_F(ReadySoundTest, EachProgramIsHeardDuringItsReadyPause) {
  MonitorWatch monitor;
  SinkInputWatch streams;
  // Made at start-up, as the program makes it; the program then idles in its
  // event loop until the user starts an operation.
  QtSoundList sounds;
  const auto until = Steady::now() + std::chrono::seconds(5);
  while (!monitor.Recording() && Steady::now() < until) RunEvents(20);
  ASSERT_TRUE(monitor.Recording()) << "parec records nothing from the null sink";
  RunEvents(300);
  EXPECT_FALSE(streams.First().has_value()) << "loading the sound opens no stream";
  EXPECT_TRUE(monitor.Onsets().empty());

  ProgramRig rig(sounds);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    rig.card.m0.reset();
    rig.pauses.Pauses.clear();
    rig.link.actions.Execute(akProgram);
    ASSERT_TRUE(rig.errors.Messages.empty()) << rig.errors.Messages.front();
    EXPECT_EQ(rig.win.Lab1->text().toStdString(), "READY");
    ASSERT_FALSE(rig.pauses.Pauses.empty());
    const PauseClock::Pause ready = rig.pauses.Pauses.back();
    ASSERT_EQ(ready.ms, 500);
    ASSERT_TRUE(rig.card.m0.has_value());
    EXPECT_GE(MsBetween(ready.from, ready.to), 500.0) << "a real pause";

    // Give a sound that started late the time to be heard.
    RunEvents(700);
    if (run == 0) {
      const std::optional<Steady::time_point> stream = streams.First();
      ASSERT_TRUE(stream.has_value()) << "no stream ever reached the sink";
      EXPECT_GT(MsBetween(ready.from, *stream), 0.0);
      EXPECT_LT(MsBetween(ready.from, *stream), MsBetween(ready.from, ready.to))
          << "the stream appeared " << MsBetween(ready.from, *stream)
          << " ms into the 500 ms READY pause, " << MsBetween(*rig.card.m0, *stream)
          << " ms after M0";
    }
    const std::vector<Steady::time_point> onsets = monitor.Onsets();
    ASSERT_EQ(onsets.size(), static_cast<std::size_t>(run + 1)) << "one sound per Program";
    EXPECT_GT(MsBetween(ready.from, onsets.back()), 0.0);
    EXPECT_LT(MsBetween(ready.from, onsets.back()), MsBetween(ready.from, ready.to))
        << "heard " << MsBetween(ready.from, onsets.back()) << " ms into the 500 ms READY pause, "
        << MsBetween(*rig.card.m0, onsets.back()) << " ms after M0";
  }
  // The program may end while the sound still plays.
  sounds.PlayFirst();
  RunEvents(50);
}

}  // namespace
}  // namespace kestrel
