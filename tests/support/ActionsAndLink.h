#pragma once

// The operation window's core and the link, built together as the program
// builds them (TActions sends through TCom, TCom shows its firmware upload in
// TActions), over a given view, timers, port and platform; what else TActions
// needs comes from recording stand-ins.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devices/TDevices.h"
#include "operations/OperationsCore.h"
#include "state/MainState.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

namespace kestrel {

struct CountingSounds : ISoundList {
  void PlayFirst() override { ++Plays; }
  int Plays = 0;
};

struct RecordingMemo : IDebugMemo {
  void AddLine(const std::string& line) override { Lines.push_back(line); }
  std::vector<std::string> Lines;
};

// The card type set-up and the settings TActions reads.
struct ActionsStandIns {
  RecordingBoxes boxes;
  FakeDeviceWindow window;
  MainState main;
  TDevices devices{window, boxes, main};
  CountingSounds sounds;
  RecordingMemo memo;
  // The loader images TActions installs, read at each install; unset: the
  // carried ones.
  std::function<std::span<const std::uint8_t>(std::string_view)> loaderImage;
};

struct ActionsAndLink : OperationsCore {
  struct Platform {
    IActionsView& view;
    ITimer& timer1;  // the operation window's; its tick must call actions.Startup()
    ISerialPort& port;
    ITimer& tim1;  // the keep-alive
    IClock& clock;
    IEventPump& pump;
    ILinkView& lamp;
    IErrorReporter& errors;
    IDialogs& dialogs;
  };
  ActionsAndLink(const Platform& p, ActionsStandIns& s)
      : OperationsCore(
            [&](TCom& link) {
              return ActionsDeps{p.view,
                                 p.timer1,
                                 link,
                                 s.devices,
                                 s.boxes,
                                 p.lamp,
                                 p.dialogs,
                                 p.errors,
                                 p.pump,
                                 p.clock,
                                 s.sounds,
                                 s.memo,
                                 [&s](std::string_view name) {
                                   return s.loaderImage ? s.loaderImage(name)
                                                        : resources::Find(name);
                                 }};
            },
            {p.port, p.tim1, p.clock, p.pump, p.lamp, p.errors}) {}
};

}  // namespace kestrel
