#pragma once

#include <QSerialPort>
#include <string>

#include "link/ISerialPort.h"

namespace kestrel {

// The serial port through Qt SerialPort: 8N1, no flow control, DTR off, RTS
// off on opening. Reads block for at most their timeout and return as soon as
// a byte is there.
class QtSerialPort : public ISerialPort {
 public:
  QtSerialPort();

  void SetPort(const std::string& name) override { name_ = name; }
  std::string Port() const override { return name_; }
  void SetBaudRate(int baud) override { baud_ = baud; }
  int BaudRate() const override { return baud_; }
  void Open() override;
  void Close() override;
  bool Connected() const override { return port_.isOpen(); }
  void ClearBuffers() override;
  void SetRts(bool on) override;
  void AbortAllAsync() override;
  void WriteStr(const std::string& s) override;
  int ReadByte(int timeoutMs) override;

  // True for a pseudo-terminal, which has no modem lines to set.
  bool IsPseudoTerminal() const { return pty_; }
  // True when the driver took the request for low latency on opening.
  bool LowLatency() const { return lowLatency_; }

 private:
  [[noreturn]] void Fail(int code);
  void SetLine(bool ok);

  QSerialPort port_;
  std::string name_;
  int baud_ = 115200;
  bool pty_ = false;
  bool lowLatency_ = false;
};

}  // namespace kestrel
