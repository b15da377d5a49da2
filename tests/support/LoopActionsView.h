#pragma once

// The operation window without widgets, on the Qt loop: captions and labels
// recorded, the modal showing runs a QEventLoop until EndModal.

#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "operations/IActionsView.h"

namespace kestrel {

class LoopActionsView : public IActionsView {
 public:
  // Past hangLimitMs the modal showing gives up and sets Hung; 0 waits for ever.
  explicit LoopActionsView(int hangLimitMs = 0) : hangLimitMs_(hangLimitMs) {}

  void SetCaption(const std::string& c) override { Captions.push_back(c); }
  void CentreOnMain() override {}
  void SetLabelText(const std::string& t) override { Labels.push_back(t); }
  void SetLabelVisible(bool) override {}
  void SetBarTotalParts(int) override {}
  void SetBarPartsComplete(int) override {}
  void SetBarVisible(bool) override {}
  void SetBarShowPercent(bool) override {}
  void SetBarTop(int) override {}
  void SetCancelEnabled(bool on) override { cancel_ = on; }
  bool CancelEnabled() const override { return cancel_; }
  void ShowModal() override {
    ended_ = false;
    shown_ = true;
    QEventLoop loop;
    loop_ = &loop;
    if (hangLimitMs_ > 0) {
      QTimer::singleShot(hangLimitMs_, &loop, [this] {
        Hung = true;
        loop_->quit();
      });
    }
    if (!ended_) loop.exec();
    loop_ = nullptr;
    shown_ = false;
  }
  void EndModal() override {
    ended_ = true;
    ++Closes;
    if (loop_) loop_->quit();
  }
  void ShowModeless() override { shown_ = true; }
  void Hide() override { shown_ = false; }
  bool Visible() const override { return shown_; }

  std::vector<std::string> Captions;
  std::vector<std::string> Labels;
  bool Hung = false;
  int Closes = 0;

 private:
  int hangLimitMs_;
  QEventLoop* loop_ = nullptr;
  bool cancel_ = true;
  bool shown_ = false;
  bool ended_ = false;
};

}  // namespace kestrel
