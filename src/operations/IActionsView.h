#pragma once

#include <string>

namespace kestrel {

// The operation window's widgets as TActions drives them. The Qt layer
// implements it over ActionsWindow; tests record it. The window's own events
// go to TActions: a click on Abort to ButCancelClick, Timer1's tick to
// Startup. Escape and the window manager's close box must not end a running
// operation: route them to ButCancelClick or ignore them.
class IActionsView {
 public:
  virtual ~IActionsView() = default;

  virtual void SetCaption(const std::string& caption) = 0;
  // Centres the window on the main window.
  virtual void CentreOnMain() = 0;

  // Lab1, the running step.
  virtual void SetLabelText(const std::string& text) = 0;
  virtual void SetLabelVisible(bool visible) = 0;

  // ProgBar.
  virtual void SetBarTotalParts(int total) = 0;
  virtual void SetBarPartsComplete(int done) = 0;
  virtual void SetBarVisible(bool visible) = 0;
  virtual void SetBarShowPercent(bool on) = 0;
  virtual void SetBarTop(int top) = 0;

  // ButCancel ("Abort").
  virtual void SetCancelEnabled(bool enabled) = 0;
  virtual bool CancelEnabled() const = 0;

  // Shows the window modally (the main window disabled) and returns once
  // EndModal has been called; the window's events run meanwhile.
  virtual void ShowModal() = 0;
  // Ends the modal showing. Called by TActions after its close handling, so
  // the window must not run any close handling of its own.
  virtual void EndModal() = 0;
  virtual void ShowModeless() = 0;
  // Hides a modeless showing; sends nothing.
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
};

}  // namespace kestrel
