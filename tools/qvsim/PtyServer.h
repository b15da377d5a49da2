#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "qvsim/QvSim.h"

namespace kestrel::qvsim {

// Serves the emulator on a pseudo-terminal so a real serial-port class can
// open it by path. With pacing, bytes move at the line speed in both
// directions: a command is taken only when its last byte would have arrived,
// and each reply byte reaches the host at its own slot. The terminal's own
// delay (a kernel work queue, tens of microseconds each way) is measured when
// it opens and taken off the schedule, so the line and not the terminal sets
// the pace. With a reply latency, each reply is held back that long after it
// was produced (after the command arrived and the chips worked), then goes out
// at the line pace; the server goes on reading meanwhile.
class PtyServer {
 public:
  explicit PtyServer(SimConfig config = {}, bool pace = true);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the pseudo-terminal; false with a reason when that fails.
  bool Open(std::string* error = nullptr);
  const std::string& Path() const { return path_; }

  // Serves on a thread of its own until Stop().
  void Start();
  void Stop();
  // Serves on the calling thread until stop becomes true.
  void Run(const std::atomic<bool>& stop);

  // The terminal's measured delay each way, in microseconds (0 unpaced).
  double UpDelayUs() const { return upNs_ / 1000.0; }
  double DownDelayUs() const { return downNs_ / 1000.0; }

  // The port disappears: the pseudo-terminal is closed under the host.
  void Vanish();

  // Runs f on the engine while the server is not touching it.
  template <class F>
  auto WithSim(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(sim_);
  }

 private:
  void Deliver(const std::string& bytes);
  // Sends the held replies whose time has come.
  void DeliverDue();
  void CloseFds();
  void MeasureTerminalDelay();

  QvSim sim_;
  bool pace_;
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::mutex mutex_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> vanish_{false};
  std::int64_t inFreeNs_ = 0;
  std::int64_t outFreeNs_ = 0;
  std::int64_t lastActivityNs_ = 0;
  std::int64_t upNs_ = 0;
  std::int64_t downNs_ = 0;
  struct HeldReply {
    std::int64_t releaseNs;
    std::string bytes;
  };
  std::deque<HeldReply> held_;
};

}  // namespace kestrel::qvsim
