#pragma once

#include "operations/TActions.h"
#include "workbench/CommandWindow.h"

namespace kestrel {

// The operation window as the main window's device actions run it: the kind
// set, then one modal run of it.
class ActionsOperationWindow : public IOperationWindow {
 public:
  explicit ActionsOperationWindow(TActions& actions) : actions_(actions) {}
  void SetActionKind(TActionKind kind) override { actions_.ActionKind = kind; }
  void ShowModal() override { actions_.Execute(actions_.ActionKind); }

 private:
  TActions& actions_;
};

}  // namespace kestrel
