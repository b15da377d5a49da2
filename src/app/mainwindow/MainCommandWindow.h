#pragma once

#include "workbench/CommandWindow.h"

namespace kestrel {

class TMain;

// The main window as its commands see it beyond IDeviceWindow: the actions'
// captions, the fill menu's captions and the Open buttons' recent menu.
class MainCommandWindow : public ICommandWindow {
 public:
  explicit MainCommandWindow(TMain& main) : main_(main) {}

  std::string ActionCaption(ActionId action) const override;
  void SetFillCaptions(const std::string& fillFF, const std::string& fill00) override;
  void SetRecentMenu(const std::vector<TRecentMenuItem>& items) override;

 private:
  TMain& main_;
};

}  // namespace kestrel
