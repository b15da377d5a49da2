#pragma once

#include <functional>
#include <utility>

#include "startup/IStartupLink.h"
#include "workbench/CommandWindow.h"

namespace kestrel {

// A stop asked for from outside the windows (a stop signal). While an
// operation or a connection attempt (with its firmware upload) runs, closing
// the main window would pull the port from under it and leave the programmer
// in its programming mode; so the running operation is asked to abort, as
// Abort does, and the stop is carried out once the last of them has ended
// through its own closing path.
class DeferredStop {
 public:
  // abortRunning asks a running operation to abort; stop closes the program.
  DeferredStop(std::function<void()> abortRunning, std::function<void()> stop)
      : abortRunning_(std::move(abortRunning)), stop_(std::move(stop)) {}

  void Request() {
    if (running_ == 0) {
      stop_();
      return;
    }
    pending_ = true;
    abortRunning_();
  }

  // A stretch in which a stop must wait.
  class Running {
   public:
    explicit Running(DeferredStop& s) : s_(s) { ++s_.running_; }
    ~Running() {
      if (--s_.running_ == 0 && s_.pending_) {
        s_.pending_ = false;
        s_.stop_();
      }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    DeferredStop& s_;
  };

 private:
  std::function<void()> abortRunning_;
  std::function<void()> stop_;
  int running_ = 0;
  bool pending_ = false;
};

// The operation window as the device actions run it, each run a stretch in
// which a stop waits.
class StopAwareOperationWindow : public IOperationWindow {
 public:
  StopAwareOperationWindow(IOperationWindow& window, DeferredStop& stop)
      : window_(window), stop_(stop) {}
  void SetActionKind(TActionKind kind) override { window_.SetActionKind(kind); }
  void ShowModal() override {
    const DeferredStop::Running running(stop_);
    window_.ShowModal();
  }

 private:
  IOperationWindow& window_;
  DeferredStop& stop_;
};

// The start-up link, each connection attempt a stretch in which a stop waits.
class StopAwareLink : public IStartupLink {
 public:
  StopAwareLink(IStartupLink& link, DeferredStop& stop) : link_(link), stop_(stop) {}
  void Connect() override {
    const DeferredStop::Running running(stop_);
    link_.Connect();
  }
  void Disconnect() override { link_.Disconnect(); }
  bool Connected() const override { return link_.Connected(); }

 private:
  IStartupLink& link_;
  DeferredStop& stop_;
};

}  // namespace kestrel
