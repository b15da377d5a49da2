#pragma once

#include <string>

#include "state/Boxes.h"
#include "state/TMainState.h"
#include "workbench/ISettingsStore.h"

namespace kestrel {

// What the device section needs of the main window besides its boxes.
class ISettingsWindow {
 public:
  virtual ~ISettingsWindow() = default;
  virtual std::string DevPaneCaption() const = 0;
  // Visibility of ActOpen2 (slot 2) and ActOpen3 (slot 3).
  virtual bool ActOpenVisible(int slot) const = 0;
  // Couples the Enable boxes to cbEepMem for the card types that need it.
  virtual void EepMemClick() = 0;
};

// "DEV_%2.2d" of a device code.
std::string DeviceSection(int device);

// Section "Config": writes (save) or reads the program-wide settings. A failed
// write raises ESettingsWrite and leaves the later keys unwritten.
void SaveLoadConfig(ISettingsStore& store, TMainState& main, IBoxes& boxes, bool save);

// The current device's section: Enable boxes, recent files, AVR lock and fuse boxes.
void SaveLoadDevice(ISettingsStore& store, TMainState& main, IBoxes& boxes, ISettingsWindow& window,
                    bool save);

}  // namespace kestrel
