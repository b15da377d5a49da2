#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

// The steps both PIC families share, whatever reaches their EEPROM.

namespace kestrel {

namespace {

bool PicProtected(const TDevices& devices) { return (devices.CfgWord & 0x30) != 0x30; }

}  // namespace

void TActions::PicErase(const DeviceInfo& /*row*/) {
  EraseStart();
  // The replies are not judged; no reply at all is a programmer gone.
  for (const qv::Command& cmd : {qv::ModePicErase(), qv::PicErase(), qv::ModeEnd()}) {
    if (!SendAnswered(cmd, passes::kLinkLost)) return;
  }
}

void TActions::PicBlankCheck(const DeviceInfo& /*row*/) { PicMemoryPass(maProgram, akBlankCheck); }

void TActions::PicVerify(const DeviceInfo& /*row*/) {
  if (boxes_.Checked(Box::cbProgMem)) PicMemoryPass(maProgram, akVerify);
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) PicMemoryPass(maData, akVerify);
}

void TActions::ReadPicMemories() {
  if (boxes_.Checked(Box::cbProgMem)) PicMemoryPass(maProgram, akRead);
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) PicMemoryPass(maData, akRead);
  if (!Aborted && boxes_.Checked(Box::cbConfig)) PicMemoryPass(maConfig, akRead);
  devices_.ShowGrid(GridId::pGrid);
  devices_.ShowGrid(GridId::dGrid);
}

bool TActions::ReadPicUnlessProtected() {
  PicMemoryPass(maConfig, akRead);
  if (PicProtected(devices_)) {
    AskProtected();
    return false;
  }
  ReadPicMemories();
  return true;
}

void TActions::ProgramPicController() {
  if (boxes_.Checked(Box::cbProgMem)) {
    PicMemoryPass(maProgram, akProgram);
    if (!Aborted && boxes_.Checked(Box::cbVerify)) PicMemoryPass(maProgram, akVerify);
  }
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) {
    PicMemoryPass(maData, akProgram);
    if (!Aborted && boxes_.Checked(Box::cbVerify)) PicMemoryPass(maData, akVerify);
  }
  if (!Aborted && boxes_.Checked(Box::cbConfig)) PicMemoryPass(maConfig, akProgram);
}

}  // namespace kestrel
