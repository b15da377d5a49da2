#pragma once

#include "link/IProgressWindow.h"

namespace kestrel {

class ActionsWindow;

// The operation window's adapter for the firmware upload: with ActionKind
// akNone it is a bare progress window, shown modeless, Abort disabled, no step
// label, the bar at 0 with its percentage, driven by the caller.
class ActionsProgressWindow : public IProgressWindow {
 public:
  explicit ActionsProgressWindow(ActionsWindow& window) : w_(window) {}

  void SetCaption(const std::string& caption) override;
  void SetActionKind(TActionKind kind) override;
  void Show() override;
  void Hide() override;
  bool Visible() const override;
  void SetTotalParts(int total) override;
  void SetPartsComplete(int done) override;

 private:
  ActionsWindow& w_;
};

}  // namespace kestrel
