#pragma once

// Message boxes and beeps, recorded instead of shown; every box answers Cancel.

#include <string>
#include <vector>

#include "platform/IDialogs.h"

namespace kestrel {

class RecordingDialogs : public IDialogs {
 public:
  struct Box {
    std::string Caption;
    std::string Text;
    MsgType Type;
    unsigned Buttons;
  };
  void MessageBeep(unsigned type) override { Log.push_back("beep " + std::to_string(type)); }
  int MessageBox(const std::string& caption, const std::string& text, MsgType type,
                 unsigned buttons) override {
    Log.push_back("box");
    Boxes.push_back(Box{caption, text, type, buttons});
    return mrCancel;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Box& b : Boxes) texts.push_back(b.Text);
    return texts;
  }
  std::vector<std::string> Log;
  std::vector<Box> Boxes;
};

}  // namespace kestrel
