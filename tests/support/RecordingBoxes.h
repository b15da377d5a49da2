#pragma once

// The live check boxes without widgets: every box starts checked, enabled and
// visible, as in the form.

#include <map>
#include <string>
#include <vector>

#include "state/Boxes.h"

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
  void SetChecked(Box b, bool v) override {
    Boxes[b].Checked = v;
    Record(b, ".Checked=", v ? "1" : "0");
  }
  bool Enabled(Box b) const override { return Get(b).Enabled; }
  void SetEnabled(Box b, bool v) override {
    Boxes[b].Enabled = v;
    Record(b, ".Enabled=", v ? "1" : "0");
  }
  bool Visible(Box b) const override { return Get(b).Visible; }
  void SetVisible(Box b, bool v) override {
    Boxes[b].Visible = v;
    Record(b, ".Visible=", v ? "1" : "0");
  }
  void SetCaption(Box b, const std::string& c) override {
    Boxes[b].Caption = c;
    Record(b, ".Caption=", c);
  }
  std::string Caption(Box b) const override { return Get(b).Caption; }

  static std::string Name(Box b) {
    static const char* const names[] = {
        "cbConAtStart", "cbLoadAtCon",  "cbSoundReady", "cbVerify",  "cbAlwaysErase",
        "cbSmartAuto",  "cbWarnEnable", "cbProgMem",    "cbDataMem", "cbConfig",
        "cbEepMem",     "cbLockBit1",   "cbLockBit2",   "cbAvrFuse"};
    return names[static_cast<int>(b)];
  }

  std::map<Box, State> Boxes;
  // When set, every change is appended here, e.g. "cbAvrFuse.Caption=RCEN".
  std::vector<std::string>* Log = nullptr;

 private:
  void Record(Box b, const char* what, const std::string& value) {
    if (Log != nullptr) Log->push_back(Name(b) + what + value);
  }
  State Get(Box b) const {
    const auto it = Boxes.find(b);
    return it == Boxes.end() ? State{} : it->second;
  }
};

}  // namespace kestrel
