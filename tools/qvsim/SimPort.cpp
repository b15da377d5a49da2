#include "qvsim/SimPort.h"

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

void SimPort::Open() {
  if (open_) return;
  if (port_ != kDefaultName || sim_.Config().portGone) throw EComPort(CE_OPEN_FAILED, kNoSuchFile);
  open_ = true;
  rts_ = false;
  ++opens_;
  sim_.DiscardOutput();
  NotifyAfterOpen();
}

void SimPort::Close() {
  if (!open_) return;
  open_ = false;
  rts_ = false;
  // Dropping the line puts the programmer back into text mode.
  sim_.Reset();
  NotifyAfterClose();
}

void SimPort::ClearBuffers() {
  CheckPresent(CE_PURGE_FAILED);
  sim_.DiscardOutput();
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
}

int SimPort::ReadByte(int timeoutMs) {
  CheckPresent(CE_READ_FAILED);
  if (!open_) throw EComPort(CE_READ_FAILED, 6);
  int c = sim_.PopOutput();
  if (c < 0) {
    clock_.Sleep(timeoutMs);
    return -1;
  }
  PaceBytes(1);
  return c;
}

}  // namespace kestrel::qvsim
