#pragma once

#include <functional>
#include <string>

namespace kestrel {

// What the link needs of a serial port. Every operation either succeeds or
// throws EComPort. Line settings other than name and speed are fixed: 8 data
// bits, no parity, 1 stop bit, no flow control, DTR off, RTS off on opening.
class ISerialPort {
 public:
  virtual ~ISerialPort() = default;

  // Set while the port is closed.
  virtual void SetPort(const std::string& name) = 0;
  virtual std::string Port() const = 0;
  virtual void SetBaudRate(int baud) = 0;
  virtual int BaudRate() const = 0;

  // Opens the named port; the after-open notification runs before this returns.
  // An empty or unknown name fails with code 1. Opening an open port does nothing.
  virtual void Open() = 0;
  // Closes an open port (pending transfers are dropped) and runs the after-close
  // notification; on a closed port nothing happens.
  virtual void Close() = 0;
  virtual bool Connected() const = 0;

  // Discards received bytes not yet read and bytes not yet sent (code 5).
  virtual void ClearBuffers() = 0;
  virtual void SetRts(bool on) = 0;  // code 12
  virtual void AbortAllAsync() = 0;  // code 5
  // Returns when every byte is written (code 2).
  virtual void WriteStr(const std::string& s) = 0;
  // The next received byte 0..255, as soon as one is there; -1 when none came
  // within timeoutMs (code 3 on failure).
  virtual int ReadByte(int timeoutMs) = 0;

  void SetOnAfterOpen(std::function<void()> f) { onAfterOpen_ = std::move(f); }
  void SetOnAfterClose(std::function<void()> f) { onAfterClose_ = std::move(f); }

 protected:
  void NotifyAfterOpen() {
    if (onAfterOpen_) onAfterOpen_();
  }
  void NotifyAfterClose() {
    if (onAfterClose_) onAfterClose_();
  }

 private:
  std::function<void()> onAfterOpen_;
  std::function<void()> onAfterClose_;
};

}  // namespace kestrel
