#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

// The PIC cards whose EEPROM is reached through a loader written into the
// controller: the EEPROM costs the controller's program, so a read warns
// first and a program writes the EEPROM before the controller.

namespace kestrel {

const TActions::FamilySteps TActions::kPicLoaderSteps{
    &TActions::PicLoaderRead, &TActions::PicErase,         &TActions::PicBlankCheck,
    &TActions::PicVerify,     &TActions::PicLoaderProgram,
};

void TActions::PicLoaderRead(const DeviceInfo& /*row*/) {
  if (!boxes_.Checked(Box::cbEepMem)) {
    ReadPicMemories();
    devices_.ShowCardConfig();
    return;
  }
  if (!ConfirmContentsLost()) return;
  if (ReadPicUnlessProtected()) devices_.ShowCardConfig();
  if (!Aborted) InstallPicLoader();
  if (!Aborted) {
    ReadEepromViaLoader();
    // Also after a read that stopped part way: the grid shows the buffer
    // that a later save writes.
    devices_.ShowGrid(GridId::eGrid);
  }
}

void TActions::PicLoaderProgram(const DeviceInfo& /*row*/) {
  devices_.ReadCardConfig();
  // The EEPROM goes first: the loader is then overwritten by the program.
  if (boxes_.Checked(Box::cbEepMem)) {
    InstallPicLoader();
    if (!Aborted) WriteEepromViaLoader();
  }
  if (Aborted) return;
  if (EraseFirst()) DoErase();
  ProgramPicController();
}

}  // namespace kestrel
