#pragma once

// TFileIo against a main window without widgets, recorded boxes and a pump
// that runs a scripted action, with a fresh folder on disk for its files.

#include <algorithm>
#include <string>
#include <vector>

#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedPump.h"
#include "support/TempDir.h"

namespace kestrel {

struct FileIoRig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  MainState main;
  TDevices devices{window, boxes, main};
  RecordingDialogs dialogs;
  ScriptedPump pump;
  TFileIo io{devices, window, main, dialogs, pump};
  TempDir dir;

  explicit FileIoRig(int code) {
    main.ExePath = dir.Path.string() + "/";
    main.CrdFile = main.ExePath + "kestrel.crd";
    Setup(code);
  }
  // Sets the card type up and forgets what that did to the window.
  void Setup(int code) {
    main.Device = code;
    devices.SetupDevice();
    window.Log.clear();
  }
  std::vector<std::string> Messages() const { return dialogs.Texts(); }

  // How often a grid was redrawn since the last Setup.
  int Redraws(GridId grid) const {
    return static_cast<int>(
        std::count(window.Log.begin(), window.Log.end(), FakeDeviceWindow::Name(grid) + ".Show"));
  }
  // The window's log without the grids' redraws and lay-outs.
  std::vector<std::string> WindowCalls() const {
    std::vector<std::string> calls;
    for (const std::string& entry : window.Log) {
      bool gridEntry = false;
      for (GridId g : {GridId::pGrid, GridId::dGrid, GridId::eGrid}) {
        const std::string name = FakeDeviceWindow::Name(g);
        if (entry == name + ".Show" || entry == name + ".Setup") gridEntry = true;
      }
      if (!gridEntry) calls.push_back(entry);
    }
    return calls;
  }
};

}  // namespace kestrel
