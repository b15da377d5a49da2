#pragma once

#include <string>

#include "devices/IDeviceWindow.h"
#include "state/Boxes.h"
#include "state/MainState.h"
#include "workbench/ISettingsStore.h"

namespace kestrel {

// "DEV_%2.2d" of a device code.
std::string DeviceSection(int device);

// Section "Config": writes (save) or reads the program-wide settings. A failed
// write raises ESettingsWrite and leaves the later keys unwritten.
void SaveLoadConfig(ISettingsStore& store, MainState& main, IBoxes& boxes, bool save);

// The current device's section: Enable boxes, recent files, AVR lock and fuse
// boxes. The window gives the device name (DevPane), which slots are in use
// (ActOpen2, ActOpen3) and the cbEepMem coupling run at the end.
void SaveLoadDevice(ISettingsStore& store, MainState& main, IBoxes& boxes, IDeviceWindow& window,
                    bool save);

// The settings file as the program uses it: both sections on the main window's
// state, boxes and window. The device set-up reads the device section through it.
class SettingsFile : public IDeviceSettings {
 public:
  SettingsFile(ISettingsStore& store, MainState& main, IBoxes& boxes, IDeviceWindow& window)
      : store_(store), main_(main), boxes_(boxes), window_(window) {}

  void SaveLoadConfig(bool save) { ::kestrel::SaveLoadConfig(store_, main_, boxes_, save); }
  void SaveLoadDevice(bool save) override {
    ::kestrel::SaveLoadDevice(store_, main_, boxes_, window_, save);
  }

 private:
  ISettingsStore& store_;
  MainState& main_;
  IBoxes& boxes_;
  IDeviceWindow& window_;
};

}  // namespace kestrel
