// The emulator's reply latency, as a USB serial adapter's latency timer adds
// it: in process on the virtual clock, on a pseudo-terminal, and as the
// program's option.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"
#include "qvsim/VirtualClock.h"

#ifdef __unix__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "qvsim/PtyServer.h"
#endif

namespace kestrel::qvsim {
namespace {

class LateInProcess : public ::testing::Test {
 protected:
  void Open(int latencyMs) {
    sim.Config().replyLatencyMs = latencyMs;
    port.SetPort(SimPort::kDefaultName);
    port.Open();
  }
  std::int64_t Ms() const { return clock.NowUs() / 1000; }

  QvSim sim;
  VirtualClock clock;
  SimPort port{sim, clock};
};

TEST_F(LateInProcess, ReadWaitsForTheReplyWithinItsTimeout) {
  struct {
    int latency, timeout;
    int byte;           // what the read gives
    std::int64_t atMs;  // virtual time when it returns
  } rows[] = {
      {0, 100, '>', 0},  {16, 100, '>', 16},  // returns on arrival, not at the timeout
      {16, 16, '>', 16},                      // arriving as the timeout ends still counts
      {16, 15, -1, 15},  {1, 0, -1, 0},      {20, 45, '>', 20},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("latency " + std::to_string(r.latency) + ", timeout " + std::to_string(r.timeout));
    QvSim s;
    VirtualClock c;
    SimPort p(s, c);
    s.Config().replyLatencyMs = r.latency;
    p.SetPort(SimPort::kDefaultName);
    p.Open();
    p.WriteStr("QVAT\r");
    EXPECT_EQ(p.ReadByte(r.timeout), r.byte);
    EXPECT_EQ(c.NowUs(), r.atMs * 1000);
    // A reply missed by one read is still there for the next.
    if (r.byte < 0) {
      EXPECT_EQ(p.ReadByte(100), '>');
      EXPECT_EQ(c.NowUs(), r.latency * 1000);
    }
  }
}

TEST_F(LateInProcess, AReplyArrivesWhole) {
  Open(16);
  port.WriteStr("QVAT!V#\r");
  EXPECT_EQ(port.ReadByte(100), 'Q');
  EXPECT_EQ(Ms(), 16);
  std::string rest;
  for (int c = port.ReadByte(0); c >= 0; c = port.ReadByte(0)) rest += static_cast<char>(c);
  EXPECT_EQ(rest, "V2000 Smartcard Programmer\r\nQuorvalis Systems\r\n00001234\r\n");
  EXPECT_EQ(Ms(), 16) << "the rest was there with the first byte";
}

TEST_F(LateInProcess, EachReplyIsLateFromWhenItWasProduced) {
  Open(16);
  port.WriteStr("QVAT\r");
  clock.Sleep(10);
  port.WriteStr("QVAT\r");
  EXPECT_EQ(port.ReadByte(100), '>');
  EXPECT_EQ(Ms(), 16);
  EXPECT_EQ(port.ReadByte(100), '>');
  EXPECT_EQ(Ms(), 26);
  EXPECT_EQ(port.ReadByte(100), -1);
}

TEST_F(LateInProcess, ClearingDiscardsOnlyWhatHasReachedTheHost) {
  Open(16);
  port.WriteStr("QVAT\r");
  port.ClearBuffers();  // the prompt is still in the adapter
  EXPECT_EQ(port.ReadByte(100), '>');
  EXPECT_EQ(Ms(), 16);

  port.WriteStr("QVAT\r");
  clock.Sleep(16);
  port.ClearBuffers();  // now it has come
  EXPECT_EQ(port.ReadByte(100), -1);
}

TEST_F(LateInProcess, ClosingDropsWhatTheAdapterHolds) {
  Open(16);
  port.WriteStr("QVAT\r");
  port.Close();
  port.Open();
  EXPECT_EQ(port.ReadByte(100), -1);
}

TEST_F(LateInProcess, PacedReplyIsLateFromTheEndOfItsCommand) {
  Open(16);
  port.SetPacing(true);
  port.WriteStr("QVAT\r");
  EXPECT_EQ(port.ReadByte(100), '>');
  // Five bytes in, the hold, one byte out.
  EXPECT_NEAR(static_cast<double>(clock.NowUs()), 16000 + 6 * QvSim::ByteTimeUs(), 2.0);
}

#ifdef __unix__

using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point t0) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

// The host end of a pseudo-terminal, raw.
int OpenHost(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return fd;
  termios tio{};
  tcgetattr(fd, &tio);
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
  return fd;
}

// The next byte, or -1 after timeoutMs.
int ReadOne(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return -1;
  unsigned char c = 0;
  return read(fd, &c, 1) == 1 ? c : -1;
}

TEST(LateOnPty, EachReplyIsHeldFromItsOwnCommand) {
  SimConfig config;
  config.replyLatencyMs = 40;
  PtyServer server(config, /*pace=*/false);
  ASSERT_TRUE(server.Open());
  server.Start();
  const int fd = OpenHost(server.Path());
  ASSERT_GE(fd, 0);
  const auto t0 = SteadyClock::now();
  ASSERT_EQ(write(fd, "QVAT\r", 5), 5);
  usleep(10000);
  const auto t1 = SteadyClock::now();
  ASSERT_EQ(write(fd, "QVAT\r", 5), 5);
  EXPECT_EQ(ReadOne(fd, 2000), '>');
  EXPECT_GE(MsSince(t0), 40.0);
  EXPECT_EQ(ReadOne(fd, 2000), '>');
  EXPECT_GE(MsSince(t1), 40.0);
  server.WithSim([](QvSim& s) {
    EXPECT_EQ(s.TextCommands(), (std::vector<std::string>{"QVAT", "QVAT"}));
    return 0;
  });
  close(fd);
  server.Stop();
}

// The program with its options; its standard output comes back on out.
struct Program {
  explicit Program(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::vector<char*> argv{const_cast<char*>(QVSIM_PROGRAM)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(QVSIM_PROGRAM, argv.data());
      _exit(127);
    }
    close(fds[1]);
    out = fds[0];
  }
  ~Program() {
    if (pid > 0 && !exited) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (out >= 0) close(out);
  }
  std::string Line() {
    std::string line;
    for (int c = ReadOne(out, 5000); c >= 0 && c != '\n'; c = ReadOne(out, 5000))
      line += static_cast<char>(c);
    return line;
  }
  std::string All() {
    std::string all;
    for (int c = ReadOne(out, 5000); c >= 0; c = ReadOne(out, 5000)) all += static_cast<char>(c);
    return all;
  }
  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    exited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid = -1;
  int out = -1;
  bool exited = false;
};

TEST(LateProgram, OptionHoldsEachReply) {
  Program qvsim({"--reply-latency", "30", "--no-pace", "--no-registry"});
  const std::string path = qvsim.Line();
  ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
  const int fd = OpenHost(path);
  ASSERT_GE(fd, 0);
  const auto t0 = SteadyClock::now();
  ASSERT_EQ(write(fd, "QVAT\r", 5), 5);
  EXPECT_EQ(ReadOne(fd, 2000), '>');
  EXPECT_GE(MsSince(t0), 30.0);
  close(fd);
}

TEST(LateProgram, OptionIsListedAndChecked) {
  Program help({"--help"});
  EXPECT_NE(help.All().find("--reply-latency MS"), std::string::npos);
  EXPECT_EQ(help.Wait(), 0);
  for (const char* bad : {"x", "-1", "16ms", ""}) {
    SCOPED_TRACE(bad);
    Program p({"--reply-latency", bad, "--no-registry"});
    EXPECT_EQ(p.All(), "qvsim: reply latency must be 0 to 10000 ms\n");
    EXPECT_EQ(p.Wait(), 2);
  }
}

#endif

}  // namespace
}  // namespace kestrel::qvsim
