#include "qvsim/PtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
  constexpr std::int64_t kSpinNs = 60000;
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

std::int64_t ByteNs() { return static_cast<std::int64_t>(QvSim::ByteTimeUs() * 1000.0 + 0.5); }

}  // namespace

PtyServer::PtyServer(SimConfig config, bool pace) : sim_(std::move(config)), pace_(pace) {}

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
  return true;
}

void PtyServer::CloseFds() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

void PtyServer::Start() {
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Serve(stop_); });
}

void PtyServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void PtyServer::Run(const std::atomic<bool>& stop) { Serve(stop); }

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
      outFreeNs_ = std::max(outFreeNs_, NowNs()) + byteNs;
      WaitUntilNs(outFreeNs_);
    }
    int fd = master_;
    if (fd < 0) return;
    while (write(fd, &c, 1) < 0 && errno == EINTR) {
    }
  }
}

void PtyServer::Serve(const std::atomic<bool>& stop) {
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
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, 20);
    if (r <= 0 || !(p.revents & POLLIN)) {
      if (r > 0 && (p.revents & (POLLHUP | POLLERR))) usleep(1000);
      continue;
    }
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) continue;
    if (pace_) {
      inFreeNs_ = std::max(inFreeNs_, NowNs()) + n * ByteNs();
      WaitUntilNs(inFreeNs_);
      // Replies cannot start before the command has fully arrived.
      outFreeNs_ = std::max(outFreeNs_, inFreeNs_);
    }
    std::string out;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (sim_.Config().portGone) continue;
      sim_.Receive(std::string_view(buf, static_cast<std::size_t>(n)));
      out = sim_.TakeOutput();
    }
    Deliver(out);
  }
}

}  // namespace kestrel::qvsim
