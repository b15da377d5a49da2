#include "qvsim/PtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace kestrel::qvsim {

namespace {

std::int64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sleeps most of the way and spins the rest: the line slots are shorter than
// the scheduler's usual slack.
void WaitUntilNs(std::int64_t target) {
  constexpr std::int64_t kSpinNs = 400000;
  std::int64_t now = NowNs();
  if (target - now > kSpinNs) {
    std::int64_t wake = target - kSpinNs;
    timespec ts{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
  }
  while (NowNs() < target) {
  }
}

constexpr std::int64_t kBusySpinNs = 20'000'000;

std::int64_t ByteNs() { return static_cast<std::int64_t>(QvSim::ByteTimeUs() * 1000.0 + 0.5); }

}  // namespace

PtyServer::PtyServer(SimConfig config, bool pace) : sim_(std::move(config)), pace_(pace) {
  sim_.SetClock([] { return NowNs() / 1000; });
}

PtyServer::~PtyServer() {
  Stop();
  CloseFds();
}

bool PtyServer::Open(std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    CloseFds();
    return false;
  };
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return fail("posix_openpt");
  if (grantpt(master_) != 0) return fail("grantpt");
  if (unlockpt(master_) != 0) return fail("unlockpt");
  char name[256] = {};
  if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname_r");
  path_ = name;
  // Held open so the terminal survives the host closing and reopening it, and
  // set raw so nothing is echoed or translated before the host sets it up.
  slave_ = open(name, O_RDWR | O_NOCTTY);
  if (slave_ < 0) return fail("open slave");
  termios tio{};
  if (tcgetattr(slave_, &tio) != 0) return fail("tcgetattr");
  cfmakeraw(&tio);
  cfsetispeed(&tio, B115200);
  cfsetospeed(&tio, B115200);
  if (tcsetattr(slave_, TCSANOW, &tio) != 0) return fail("tcsetattr");
  if (pace_) MeasureTerminalDelay();
  return true;
}

namespace {

// Time from writing one byte on from until it can be read on to, reading
// without sleeping; -1 when it does not come within a second.
std::int64_t OneTransit(int from, int to) {
  char c = 'x';
  const std::int64_t start = NowNs();
  if (write(from, &c, 1) != 1) return -1;
  while (read(to, &c, 1) != 1) {
    if (NowNs() - start > 1000000000) return -1;
  }
  return NowNs() - start;
}

// The least delay seen: what the terminal always costs, never its bad moments.
std::int64_t Least(const std::vector<std::int64_t>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

}  // namespace

void PtyServer::MeasureTerminalDelay() {
  // Done before any host opens the terminal, through the end this server holds.
  const int masterFlags = fcntl(master_, F_GETFL);
  const int slaveFlags = fcntl(slave_, F_GETFL);
  fcntl(master_, F_SETFL, masterFlags | O_NONBLOCK);
  fcntl(slave_, F_SETFL, slaveFlags | O_NONBLOCK);
  std::vector<std::int64_t> up, down;
  for (int i = 0; i < 100; ++i) {
    const std::int64_t u = OneTransit(slave_, master_);
    const std::int64_t d = OneTransit(master_, slave_);
    if (u < 0 || d < 0) break;
    up.push_back(u);
    down.push_back(d);
  }
  fcntl(master_, F_SETFL, masterFlags);
  fcntl(slave_, F_SETFL, slaveFlags);
  tcflush(slave_, TCIOFLUSH);
  // Never more than most of a byte's time, so the schedule keeps its order.
  const std::int64_t cap = ByteNs() * 4 / 5;
  upNs_ = std::min(Least(up), cap);
  downNs_ = std::min(Least(down), cap);
}

void PtyServer::CloseFds() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

void PtyServer::Start() {
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Run(stop_); });
}

void PtyServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void PtyServer::Vanish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sim_.Config().portGone = true;
  }
  // The serving thread owns the descriptors while it runs.
  if (thread_.joinable())
    vanish_ = true;
  else
    CloseFds();
}

void PtyServer::Deliver(const std::string& bytes) {
  const std::int64_t byteNs = ByteNs();
  for (char c : bytes) {
    if (pace_) {
      // outFreeNs_ is when the byte has fully reached the host; it is written
      // the terminal's own delay ahead of that.
      outFreeNs_ = std::max(outFreeNs_, NowNs()) + byteNs;
      WaitUntilNs(outFreeNs_ - downNs_);
    }
    int fd = master_;
    if (fd < 0) return;
    while (write(fd, &c, 1) < 0 && errno == EINTR) {
    }
  }
}

void PtyServer::DeliverDue() {
  while (!held_.empty() && held_.front().releaseNs <= NowNs()) {
    Deliver(held_.front().bytes);
    held_.pop_front();
  }
}

void PtyServer::Run(const std::atomic<bool>& stop) {
#ifdef __linux__
  if (pace_) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
  char buf[4096];
  while (!stop) {
    if (vanish_.exchange(false)) CloseFds();
    int fd = master_;
    if (fd < 0) {
      usleep(10000);
      continue;
    }
    // While the host is busy talking, look without sleeping: waking from a
    // blocking poll costs more than a byte's time on the line. After a quiet
    // spell, block again.
    const bool busy = pace_ && NowNs() - lastActivityNs_ < kBusySpinNs;
    int timeoutMs = busy ? 0 : 20;
    if (!held_.empty()) {
      // The last stretch to a held reply is waited out here: poll counts whole milliseconds.
      if (held_.front().releaseNs - NowNs() < 1000000) WaitUntilNs(held_.front().releaseNs);
      DeliverDue();
      if (!held_.empty())
        timeoutMs = static_cast<int>(
            std::min<std::int64_t>(timeoutMs, (held_.front().releaseNs - NowNs()) / 1000000));
    }
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r <= 0 || !(p.revents & POLLIN)) {
      if (r > 0 && (p.revents & (POLLHUP | POLLERR))) usleep(1000);
      continue;
    }
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) continue;
    lastActivityNs_ = NowNs();
    if (pace_) {
      // The host wrote these the terminal's delay before they could be read.
      inFreeNs_ = std::max(inFreeNs_, NowNs() - upNs_) + n * ByteNs();
      WaitUntilNs(inFreeNs_);
      // Replies cannot start before the command has fully arrived.
      outFreeNs_ = std::max(outFreeNs_, inFreeNs_);
    }
    std::string out;
    std::int64_t latencyNs = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (sim_.Config().portGone) continue;
      sim_.Receive(std::string_view(buf, static_cast<std::size_t>(n)));
      out = sim_.TakeOutput();
      // The reply waits while the chips work.
      const std::int64_t work = sim_.TakeWorkTimeUs();
      if (pace_ && work > 0) outFreeNs_ = std::max(outFreeNs_, inFreeNs_) + work * 1000;
      latencyNs = static_cast<std::int64_t>(std::max(sim_.Config().replyLatencyMs, 0)) * 1000000;
    }
    if (out.empty()) continue;
    if (latencyNs == 0 && held_.empty()) {
      Deliver(out);
      continue;
    }
    // In the order produced, whatever the latency was then.
    std::int64_t release = std::max(NowNs(), outFreeNs_) + latencyNs;
    if (!held_.empty()) release = std::max(release, held_.back().releaseNs);
    held_.push_back({release, std::move(out)});
  }
}

}  // namespace kestrel::qvsim
