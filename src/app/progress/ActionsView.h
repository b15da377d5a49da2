#pragma once

#include "operations/IActionsView.h"

namespace kestrel {

class ActionsWindow;
class TActions;

// The operation window as TActions drives it: modal for an operation, modeless
// as the firmware upload's progress window.
class ActionsView : public IActionsView {
 public:
  explicit ActionsView(ActionsWindow& window) : w_(window) {}

  void SetCaption(const std::string& caption) override;
  void CentreOnMain() override;
  void SetLabelText(const std::string& text) override;
  void SetLabelVisible(bool visible) override;
  void SetBarTotalParts(int total) override;
  void SetBarPartsComplete(int done) override;
  void SetBarVisible(bool visible) override;
  void SetBarShowPercent(bool on) override;
  void SetBarTop(int top) override;
  void SetCancelEnabled(bool enabled) override;
  bool CancelEnabled() const override;
  void ShowModal() override;
  void EndModal() override;
  void ShowModeless() override;
  void Hide() override;
  bool Visible() const override;

 private:
  ActionsWindow& w_;
};

// The window's events to the core: Abort, Escape and the close box to
// ButCancelClick, Timer1's tick to Startup.
void ConnectActions(ActionsWindow& window, TActions& actions);

}  // namespace kestrel
