#pragma once

// Counts the message-processing calls and runs a scripted action in each.

#include <functional>

#include "platform/IEventPump.h"

namespace kestrel {

class ScriptedPump : public IEventPump {
 public:
  void ProcessMessages() override {
    ++Calls;
    if (Action) Action();
  }
  int Calls = 0;
  std::function<void()> Action;
};

}  // namespace kestrel
