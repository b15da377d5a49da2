#pragma once

#include <functional>

#include "link/TCom.h"
#include "operations/TActions.h"
#include "resources/Resources.h"

namespace kestrel {

// The operation window's core and the programmer link, built side by side and
// each given the other: TActions sends its commands through TCom, and TCom
// shows its firmware upload in TActions.
struct OperationsCore {
  // What the link reports to, besides the operation window.
  struct LinkParts {
    ISerialPort& port;
    ITimer& keepAlive;  // its tick must call com.KeepAlive()
    IClock& clock;
    IEventPump& pump;
    ILinkView& view;
    IErrorReporter& errors;
  };
  // deps gives TActions everything it needs, with the link it is handed.
  OperationsCore(const std::function<ActionsDeps(TCom&)>& deps, const LinkParts& link)
      : actions(deps(com)),
        com(link.port, link.keepAlive, link.clock, link.pump, link.view, actions, link.errors,
            resources::Find("QV2000LOAD")) {}

  TActions actions;
  TCom com;
};

}  // namespace kestrel
