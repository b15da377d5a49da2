#pragma once

// The error box, recorded; WhileShown runs while the box would be open.

#include <functional>
#include <string>
#include <vector>

#include "platform/IDialogs.h"

namespace kestrel {

class RecordingErrors : public IErrorReporter {
 public:
  std::vector<std::string> Messages;
  std::function<void()> WhileShown;  // runs while the box is open
  void ShowError(const std::string& msg) override {
    Messages.push_back(msg);
    if (WhileShown) WhileShown();
  }
};

}  // namespace kestrel
