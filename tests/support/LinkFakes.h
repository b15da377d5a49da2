#pragma once

// Stand-ins for what the link talks to: a serial port fed by a script, the
// window state it mirrors, the progress window and the error box.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/EComPort.h"
#include "link/ILinkView.h"
#include "link/IProgressWindow.h"
#include "link/ISerialPort.h"
#include "platform/IDialogs.h"
#include "qvsim/VirtualClock.h"
#include "support/RecordingErrors.h"

namespace kestrel {

// A port whose received bytes come from a script: Feed() queues bytes, and
// OnWrite may answer whatever the host writes. A read with nothing queued
// moves the virtual clock by its timeout.
class ScriptPort : public ISerialPort {
 public:
  enum class Op { Open, Clear, Rts, Abort, Write, Read, Close };

  explicit ScriptPort(qvsim::VirtualClock& clock) : clock_(clock) {}

  void Feed(const std::string& bytes) {
    for (char c : bytes) in_.push_back(static_cast<unsigned char>(c));
  }
  std::size_t Pending() const { return in_.size(); }

  // The host's writes, each as one entry, and all of them joined.
  std::vector<std::string> Writes;
  std::string Written() const {
    std::string all;
    for (const auto& w : Writes) all += w;
    return all;
  }
  std::vector<int> ReadTimeouts;  // ms, one per read
  std::vector<std::string> Calls;
  std::vector<std::int64_t> CallTimes;  // virtual ms of each entry of Calls
  void ClearLog() {
    Calls.clear();
    CallTimes.clear();
  }
  std::function<void(const std::string&)> OnWrite;
  // The next call of this kind throws a port error with this code.
  void FailNext(Op op, int code) { failures_.push_back({op, code}); }
  bool Rts = false;
  std::string KnownName = "COM1";
  int Opens = 0;
  int Closes = 0;

  void SetPort(const std::string& name) override { port_ = name; }
  std::string Port() const override { return port_; }
  void SetBaudRate(int baud) override { baud_ = baud; }
  int BaudRate() const override { return baud_; }

  void Open() override {
    MaybeFail(Op::Open);
    if (open_) return;
    if (port_.empty() || port_ != KnownName) throw EComPort(CE_OPEN_FAILED, 2);
    open_ = true;
    ++Opens;
    Log("open");
    NotifyAfterOpen();
  }
  void Close() override {
    MaybeFail(Op::Close);
    if (!open_) return;
    open_ = false;
    Rts = false;
    ++Closes;
    Log("close");
    NotifyAfterClose();
  }
  bool Connected() const override { return open_; }
  void ClearBuffers() override {
    MaybeFail(Op::Clear);
    Log("clear");
    in_.clear();
  }
  void SetRts(bool on) override {
    MaybeFail(Op::Rts);
    Log(on ? "rts on" : "rts off");
    Rts = on;
  }
  void AbortAllAsync() override {
    MaybeFail(Op::Abort);
    Log("abort");
  }
  void WriteStr(const std::string& s) override {
    MaybeFail(Op::Write);
    if (!open_) throw EComPort(CE_WRITE_FAILED, 6);
    Log("write");
    Writes.push_back(s);
    if (OnWrite) OnWrite(s);
  }
  int ReadByte(int timeoutMs) override {
    MaybeFail(Op::Read);
    if (!open_) throw EComPort(CE_READ_FAILED, 6);
    ReadTimeouts.push_back(timeoutMs);
    if (in_.empty()) {
      clock_.Sleep(timeoutMs);
      return -1;
    }
    int c = in_.front();
    in_.pop_front();
    return c;
  }

  // Counts the writes equal to s.
  int WritesOf(const std::string& s) const {
    int n = 0;
    for (const auto& w : Writes) n += w == s;
    return n;
  }

 private:
  void Log(const std::string& call) {
    Calls.push_back(call);
    CallTimes.push_back(clock_.NowMs());
  }
  struct Failure {
    Op op;
    int code;
  };
  void MaybeFail(Op op) {
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
      if (it->op == op) {
        const int code = it->code;
        failures_.erase(it);
        throw EComPort(code, code);
      }
    }
  }

  qvsim::VirtualClock& clock_;
  std::deque<int> in_;
  std::vector<Failure> failures_;
  std::string port_;
  int baud_ = 0;
  bool open_ = false;
};

class RecordingLinkView : public ILinkView {
 public:
  bool Lamp = false;
  bool ConnectDown = false;
  bool DeviceActions = false;
  bool PortList = true;
  std::string PortName = "COM1";
  std::string QvPane;
  bool LoadAtCon = false;
  int FastOpens = 0;
  int LampToggles = 0;

  bool LampActive() const override { return Lamp; }
  void SetLampActive(bool on) override {
    if (on != Lamp) ++LampToggles;
    Lamp = on;
  }
  void SetConnectDown(bool down) override { ConnectDown = down; }
  void SetDeviceActionsEnabled(bool on) override { DeviceActions = on; }
  void SetPortListEnabled(bool on) override { PortList = on; }
  std::string SelectedPortName() const override { return PortName; }
  void SetQvPane(const std::string& text) override { QvPane = text; }
  bool LoadAtConnect() const override { return LoadAtCon; }
  void FastOpen() override { ++FastOpens; }
};

class RecordingProgress : public IProgressWindow {
 public:
  std::string Caption = "Actions";
  TActionKind Kind = akRead;
  bool Shown = false;
  int Shows = 0;
  int Hides = 0;
  int TotalParts = 100;
  int PartsComplete = 0;
  std::vector<int> Progress;  // every PartsComplete set

  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetActionKind(TActionKind kind) override { Kind = kind; }
  void Show() override {
    Shown = true;
    ++Shows;
  }
  void Hide() override {
    Shown = false;
    ++Hides;
  }
  bool Visible() const override { return Shown; }
  void SetTotalParts(int total) override { TotalParts = total; }
  void SetPartsComplete(int done) override {
    PartsComplete = done;
    Progress.push_back(done);
  }
};

}  // namespace kestrel
