#pragma once

// The live check boxes without widgets: every box starts checked, enabled and
// visible, as in the form.

#include <map>
#include <string>

#include "workbench/Boxes.h"

namespace kestrel {

class RecordingBoxes : public IBoxes {
 public:
  struct State {
    bool Checked = true;
    bool Enabled = true;
    bool Visible = true;
    std::string Caption;
  };

  RecordingBoxes() { Boxes[Box::cbAvrFuse].Caption = "FSTRT"; }

  bool Checked(Box b) const override { return Get(b).Checked; }
  void SetChecked(Box b, bool v) override { Boxes[b].Checked = v; }
  bool Enabled(Box b) const override { return Get(b).Enabled; }
  void SetEnabled(Box b, bool v) override { Boxes[b].Enabled = v; }
  bool Visible(Box b) const override { return Get(b).Visible; }
  void SetVisible(Box b, bool v) override { Boxes[b].Visible = v; }
  void SetCaption(Box b, const std::string& c) override { Boxes[b].Caption = c; }
  std::string Caption(Box b) const override { return Get(b).Caption; }

  std::map<Box, State> Boxes;

 private:
  State Get(Box b) const {
    const auto it = Boxes.find(b);
    return it == Boxes.end() ? State{} : it->second;
  }
};

}  // namespace kestrel
