#pragma once

#include <QCoreApplication>

#include "platform/IEventPump.h"

namespace kestrel {

// Runs the pending window messages of the GUI thread.
class QtEventPump : public IEventPump {
 public:
  void ProcessMessages() override { QCoreApplication::processEvents(); }
};

}  // namespace kestrel
