#include <string>

#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

// The PIC card whose EEPROM sits on the programmer's own contacts: the
// EEPROM has its own pass and the controller is never overwritten for it.

namespace kestrel {

const TActions::FamilySteps TActions::kPicDirectSteps{
    &TActions::PicDirectRead,   &TActions::PicErase,         &TActions::PicBlankCheck,
    &TActions::PicDirectVerify, &TActions::PicDirectProgram,
};

void TActions::PicDirectRead(const DeviceInfo& /*row*/) {
  if (boxes_.Checked(Box::cbProgMem) || boxes_.Checked(Box::cbDataMem) ||
      boxes_.Checked(Box::cbConfig)) {
    if (ReadPicUnlessProtected()) devices_.ShowPicConfig();
  }
  if (Aborted) return;
  if (boxes_.Checked(Box::cbEepMem)) {
    DirectEepromPass(akRead);
    devices_.ShowGrid(GridId::eGrid);
  }
}

void TActions::PicDirectVerify(const DeviceInfo& row) {
  PicVerify(row);
  if (!Aborted && boxes_.Checked(Box::cbEepMem)) DirectEepromPass(akVerify);
}

void TActions::PicDirectProgram(const DeviceInfo& /*row*/) {
  devices_.ReadCardConfig();
  memo_.AddLine("CFG: " + qv::Hex4(devices_.CfgWord & 0xFFFF));
  if (EraseFirst()) DoErase();
  ProgramPicController();
  // This card's EEPROM goes last.
  if (!Aborted && boxes_.Checked(Box::cbEepMem)) DirectEepromPass(akProgram);
}

}  // namespace kestrel
