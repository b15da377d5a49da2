#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

// The AVR cards: every step opens with the signature check, and the EEPROM is
// reached through a loader written into the controller.

namespace kestrel {

namespace {

constexpr int kChipErasePauseMs = 200;
constexpr int kConfigPauseMs = 200;
constexpr int kFuseLockPauseMs = 100;
// Lock byte with both lock bits unprogrammed, fuse byte with the fuse
// unprogrammed; a checked box clears its bit.
constexpr unsigned kLockBitsBase = 0xE6;
constexpr unsigned kFuseBitsBase = 0xBF;

}  // namespace

const TActions::FamilySteps TActions::kAvrSteps{
    &TActions::AvrRead,   &TActions::AvrErase,   &TActions::AvrBlankCheck,
    &TActions::AvrVerify, &TActions::AvrProgram,
};

void TActions::ReadAvrMemories() {
  if (!Aborted && boxes_.Checked(Box::cbProgMem)) AvrMemoryPass(maProgram, akRead);
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) AvrMemoryPass(maData, akRead);
  devices_.ShowGrid(GridId::pGrid);
  devices_.ShowGrid(GridId::dGrid);
}

void TActions::AvrRead(const DeviceInfo& row) {
  const int device = row.Code;
  if (!boxes_.Checked(Box::cbEepMem)) {
    CheckSignature(device, true);
    ReadAvrMemories();
    return;
  }
  CheckSignature(device, false);
  if (Aborted) return;
  if (!ConfirmContentsLost()) return;
  if (CheckSignature(device, false)) {
    ReadAvrMemories();
  } else {
    AskProtected();
  }
  if (!Aborted) InstallAvrLoader();
  if (!Aborted) {
    ReadEepromViaLoader();
    // Also after a read that stopped part way: the grid shows the buffer
    // that a later save writes.
    devices_.ShowGrid(GridId::eGrid);
  }
}

void TActions::AvrErase(const DeviceInfo& row) {
  // A locked chip passes: the erase unlocks it.
  CheckSignature(row.Code, false);
  if (Aborted) return;
  EraseStart();
  if (!SendAnswered(qv::AvrChipErase(), passes::kLinkLost)) return;
  clock_.Sleep(kChipErasePauseMs);
}

void TActions::AvrBlankCheck(const DeviceInfo& row) {
  CheckSignature(row.Code, true);
  if (!Aborted && boxes_.Checked(Box::cbProgMem)) AvrMemoryPass(maProgram, akBlankCheck);
}

void TActions::AvrVerify(const DeviceInfo& row) {
  CheckSignature(row.Code, true);
  if (!Aborted && boxes_.Checked(Box::cbProgMem)) AvrMemoryPass(maProgram, akVerify);
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) AvrMemoryPass(maData, akVerify);
}

void TActions::WriteFuseAndLock(const DeviceInfo& row) {
  view_.SetLabelText("CONFIGURATION");
  Send(qv::Display2Clear());
  Send(qv::DisplayConfig());
  pump_.ProcessMessages();
  clock_.Sleep(kConfigPauseMs);
  if (row.LockFuseReadBack) {
    const unsigned fuse = kFuseBitsBase & ~(boxes_.Checked(Box::cbAvrFuse) ? 0x01u : 0u);
    if (!SendAnswered(qv::AvrWriteFuseLock(fuse & 0xFF), passes::kLinkLost)) return;
    clock_.Sleep(kFuseLockPauseMs);
  }
  unsigned lock = kLockBitsBase;
  if (boxes_.Checked(Box::cbLockBit1)) lock &= ~0x02u;
  if (boxes_.Checked(Box::cbLockBit2)) lock &= ~0x04u;
  if (!SendAnswered(qv::AvrWriteFuseLock(lock & 0xFF), passes::kLinkLost)) return;
  clock_.Sleep(kFuseLockPauseMs);
}

void TActions::AvrProgram(const DeviceInfo& row) {
  // The EEPROM goes first: the loader is then overwritten by the program.
  if (boxes_.Checked(Box::cbEepMem)) {
    InstallAvrLoader();
    if (!Aborted) WriteEepromViaLoader();
  }
  if (Aborted) return;
  if (EraseFirst()) {
    DoErase();
  } else {
    CheckSignature(row.Code, true);
  }
  if (!Aborted && boxes_.Checked(Box::cbProgMem)) {
    AvrMemoryPass(maProgram, akProgram);
    if (!Aborted && boxes_.Checked(Box::cbVerify)) AvrMemoryPass(maProgram, akVerify);
  }
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) {
    AvrMemoryPass(maData, akProgram);
    if (!Aborted && boxes_.Checked(Box::cbVerify)) AvrMemoryPass(maData, akVerify);
  }
  if (!Aborted && boxes_.Checked(Box::cbConfig)) WriteFuseAndLock(row);
}

}  // namespace kestrel
