#pragma once

#include <map>
#include <string>

#include "workbench/Boxes.h"

namespace kestrel {

class FakeBoxes : public IBoxes {
 public:
  struct State {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    std::string caption;
  };
  bool Checked(Box b) const override { return Get(b).checked; }
  void SetChecked(Box b, bool v) override { boxes_[b].checked = v; }
  bool Enabled(Box b) const override { return Get(b).enabled; }
  void SetEnabled(Box b, bool v) override { boxes_[b].enabled = v; }
  bool Visible(Box b) const override { return Get(b).visible; }
  void SetVisible(Box b, bool v) override { boxes_[b].visible = v; }
  void SetCaption(Box b, const std::string& c) override { boxes_[b].caption = c; }
  std::string Caption(Box b) const override { return Get(b).caption; }

 private:
  State Get(Box b) const {
    const auto it = boxes_.find(b);
    return it == boxes_.end() ? State{} : it->second;
  }
  std::map<Box, State> boxes_;
};

}  // namespace kestrel
