#include "qvsim/SimPort.h"

#include <algorithm>

#include "link/EComPort.h"

namespace kestrel::qvsim {

namespace {

// Operating-system numbers of the failures a vanished device gives.
constexpr int kNoSuchFile = 2;
constexpr int kDeviceGone = 5;

}  // namespace

void SimPort::CheckPresent(int code) const {
  if (sim_.Config().portGone) throw EComPort(code, kDeviceGone);
}

void SimPort::PaceBytes(std::size_t n) {
  if (pace_) clock_.AdvanceUs(static_cast<std::int64_t>(n * QvSim::ByteTimeUs() + 0.5));
}

void SimPort::TakeReplies() {
  const std::int64_t latencyUs =
      static_cast<std::int64_t>(std::max(sim_.Config().replyLatencyMs, 0)) * 1000;
  std::int64_t release = clock_.NowUs() + latencyUs;
  // Bytes leave the adapter in the order they came, whatever the latency was then.
  if (!held_.empty()) release = std::max(release, held_.back().releaseUs);
  for (int c = sim_.PopOutput(); c >= 0; c = sim_.PopOutput())
    held_.push_back({release, static_cast<std::uint8_t>(c)});
}

void SimPort::Open() {
  if (open_) return;
  if (port_ != kDefaultName || sim_.Config().portGone) throw EComPort(CE_OPEN_FAILED, kNoSuchFile);
  open_ = true;
  rts_ = false;
  ++opens_;
  sim_.DiscardOutput();
  held_.clear();
  NotifyAfterOpen();
}

void SimPort::Close() {
  if (!open_) return;
  open_ = false;
  rts_ = false;
  held_.clear();
  // Dropping the line puts the programmer back into text mode.
  sim_.Reset();
  NotifyAfterClose();
}

void SimPort::ClearBuffers() {
  CheckPresent(CE_PURGE_FAILED);
  TakeReplies();
  // What the adapter still holds reaches the host later.
  while (!held_.empty() && held_.front().releaseUs <= clock_.NowUs()) held_.pop_front();
}

void SimPort::SetRts(bool on) {
  CheckPresent(CE_ESCAPE_FAILED);
  rts_ = on;
}

void SimPort::AbortAllAsync() { CheckPresent(CE_PURGE_FAILED); }

void SimPort::WriteStr(const std::string& s) {
  CheckPresent(CE_WRITE_FAILED);
  if (!open_) throw EComPort(CE_WRITE_FAILED, 6);
  PaceBytes(s.size());
  sim_.Receive(s);
  const std::int64_t work = sim_.TakeWorkTimeUs();
  if (pace_) clock_.AdvanceUs(work);
  TakeReplies();
}

int SimPort::ReadByte(int timeoutMs) {
  CheckPresent(CE_READ_FAILED);
  if (!open_) throw EComPort(CE_READ_FAILED, 6);
  TakeReplies();
  const std::int64_t deadline = clock_.NowUs() + static_cast<std::int64_t>(timeoutMs) * 1000;
  if (held_.empty() || held_.front().releaseUs > deadline) {
    clock_.Sleep(timeoutMs);
    return -1;
  }
  clock_.AdvanceUs(held_.front().releaseUs - clock_.NowUs());
  const int c = held_.front().byte;
  held_.pop_front();
  PaceBytes(1);
  return c;
}

}  // namespace kestrel::qvsim
