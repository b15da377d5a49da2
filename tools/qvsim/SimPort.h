#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "link/ISerialPort.h"
#include "qvsim/QvSim.h"
#include "qvsim/VirtualClock.h"

namespace kestrel::qvsim {

// The emulator as a serial port in the same process. A read with nothing to
// give moves the virtual clock by its timeout; with pacing on, every byte moves
// it by its time on the line. With a reply latency, the bytes of each reply
// stay in the adapter until that long after the reply was produced: a read
// waits for them within its timeout, and clearing the buffers discards only
// what has already reached the host.
class SimPort : public ISerialPort {
 public:
  // The one name that opens.
  static constexpr const char* kDefaultName = "QVSIM";

  SimPort(QvSim& sim, VirtualClock& clock) : sim_(sim), clock_(clock) {
    sim_.SetClock([&clock] { return clock.NowUs(); });
  }

  void SetPacing(bool on) { pace_ = on; }
  bool Rts() const { return rts_; }
  int Opens() const { return opens_; }

  void SetPort(const std::string& name) override { port_ = name; }
  std::string Port() const override { return port_; }
  void SetBaudRate(int baud) override { baud_ = baud; }
  int BaudRate() const override { return baud_; }
  void Open() override;
  void Close() override;
  bool Connected() const override { return open_; }
  void ClearBuffers() override;
  void SetRts(bool on) override;
  void AbortAllAsync() override;
  void WriteStr(const std::string& s) override;
  int ReadByte(int timeoutMs) override;

 private:
  void CheckPresent(int code) const;
  void PaceBytes(std::size_t n);
  // Moves what the programmer has sent into the adapter, stamped with the time
  // it reaches the host.
  void TakeReplies();

  struct HeldByte {
    std::int64_t releaseUs;
    std::uint8_t byte;
  };

  QvSim& sim_;
  VirtualClock& clock_;
  std::string port_;
  int baud_ = 0;
  bool open_ = false;
  bool rts_ = false;
  bool pace_ = false;
  int opens_ = 0;
  std::deque<HeldByte> held_;
};

}  // namespace kestrel::qvsim
