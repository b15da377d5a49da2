#pragma once

// TCom wired to a port of the test's choice, on the virtual clock, with the
// keep-alive timer dispatched by a virtual message loop.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/TCom.h"
#include "qvsim/VirtualClock.h"
#include "qvsim/VirtualTimer.h"
#include "resources/Resources.h"
#include "support/LinkFakes.h"

namespace kestrel {

inline std::span<const std::uint8_t> CarriedFirmware() { return resources::Find("QV2000LOAD"); }

inline std::string ConnectMessage(const std::string& portMessage) {
  return std::string("Can't connect to Programmer\rErrorcode: ") + portMessage +
         "\r\rKestrel works perfect with:\r" + TCom::kSupportedModels + "\r";
}

inline const std::string kUploadFailedMessage = "Can't upload to QV2000\rError #253";

struct LinkRig {
  qvsim::VirtualClock clock;
  qvsim::VirtualTimer tim1{clock};
  qvsim::VirtualLoop loop{clock};
  RecordingLinkView view;
  RecordingProgress actions;
  RecordingErrors errors;
  std::vector<std::uint8_t> firmware;

  explicit LinkRig(std::span<const std::uint8_t> image = CarriedFirmware())
      : firmware(image.begin(), image.end()) {
    loop.Add(tim1);
  }

  // The link over port; the timer's tick runs KeepAlive.
  struct Link {
    TCom com;
    Link(LinkRig& r, ISerialPort& port)
        : com(port, r.tim1, r.clock, r.loop, r.view, r.actions, r.errors, r.firmware) {
      r.tim1.SetCallback([this] { com.KeepAlive(); });
    }
  };
};

}  // namespace kestrel
