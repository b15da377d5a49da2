#pragma once

// TActions over TCom on the in-process emulator and the virtual clock, the
// loop ticking the link's keep-alive and the operation window's timer. A rig
// built on this one brings the view, the lamp and the dialogs it watches,
// holds an ActionsAndLink over Platform() and hands it to Drive().

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"
#include "qvsim/VirtualClock.h"
#include "qvsim/VirtualTimer.h"
#include "support/ActionsAndLink.h"
#include "support/RecordingErrors.h"

namespace kestrel {

// The binary commands the emulator took from index from on, keep-alives left out.
inline std::vector<std::string> BinaryCommandsFrom(const qvsim::QvSim& sim, std::size_t from) {
  std::vector<std::string> out;
  const auto& all = sim.BinaryCommands();
  for (std::size_t i = from; i < all.size(); ++i) {
    if (all[i] != "*") out.push_back(all[i]);
  }
  return out;
}

struct SimActionsRig : ActionsStandIns {
  qvsim::VirtualClock clock;
  qvsim::VirtualTimer tim1{clock};    // the link's keep-alive
  qvsim::VirtualTimer timer1{clock};  // the operation window's
  qvsim::VirtualLoop loop{clock};
  qvsim::QvSim sim;
  qvsim::SimPort port{sim, clock};
  RecordingErrors errors;

  explicit SimActionsRig(qvsim::SimConfig config = {}) : sim(std::move(config)) {
    loop.Add(tim1);
    loop.Add(timer1);
  }

  ActionsAndLink::Platform Platform(IActionsView& view, ILinkView& lamp, IDialogs& dialogs) {
    return {view, timer1, port, tim1, clock, loop, lamp, errors, dialogs};
  }
  void Drive(ActionsAndLink& link) {
    tim1.SetCallback([&link] { link.com.KeepAlive(); });
    timer1.SetCallback([&link] { link.actions.Startup(); });
  }

  std::vector<std::string> CommandsFrom(std::size_t from) const {
    return BinaryCommandsFrom(sim, from);
  }
};

// How many of the commands start with prefix.
inline int CountPrefix(const std::vector<std::string>& cmds, const std::string& prefix) {
  int n = 0;
  for (const auto& c : cmds) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace kestrel
