#pragma once

#include <string>
#include <vector>

#include "devices/IDeviceWindow.h"
#include "devices/Types.h"
#include "workbench/RecentFiles.h"

namespace kestrel {

// What the main window's commands need of the window beyond IDeviceWindow:
// action captions, the fill menu and the Open buttons' drop-down menu.
class ICommandWindow {
 public:
  virtual ~ICommandWindow() = default;
  // The current caption of an action (the card type sets the slot actions').
  virtual std::string ActionCaption(ActionId action) const = 0;
  // Captions of the fill menu's items FillFF and Fill00.
  virtual void SetFillCaptions(const std::string& fillFF, const std::string& fill00) = 0;
  // Replaces every item of PopFiles by these, in order; a click on one runs
  // PopFilesClick with its caption exactly as given here.
  virtual void SetRecentMenu(const std::vector<TRecentMenuItem>& items) = 0;
};

// The operation window: runs the operation of the kind last set, modally.
class IOperationWindow {
 public:
  virtual ~IOperationWindow() = default;
  virtual void SetActionKind(TActionKind kind) = 0;
  // Returns when the window has closed.
  virtual void ShowModal() = 0;
};

}  // namespace kestrel
