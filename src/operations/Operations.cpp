#include <string>

#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "devices/Types.h"
#include "link/QvCommands.h"
#include "link/TCom.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

namespace kestrel {

namespace {

constexpr int kErasePauseMs = 200;
constexpr int kConfigPauseMs = 200;
constexpr int kFuseLockPauseMs = 100;
// Lock byte with both lock bits unprogrammed, fuse byte with the fuse
// unprogrammed; a checked box clears its bit.
constexpr unsigned kLockBitsBase = 0xE6;
constexpr unsigned kFuseBitsBase = 0xBF;

// Restores the Abort button's state on every way out of an erase.
class CancelLock {
 public:
  explicit CancelLock(IActionsView& view) : view_(view), was_(view.CancelEnabled()) {}
  ~CancelLock() { view_.SetCancelEnabled(was_); }
  CancelLock(const CancelLock&) = delete;
  CancelLock& operator=(const CancelLock&) = delete;

 private:
  IActionsView& view_;
  bool was_;
};

// Program, data and configuration all on (the EEPROM does not count).
bool AllThree(const IBoxes& boxes) {
  return boxes.Checked(Box::cbProgMem) && boxes.Checked(Box::cbDataMem) &&
         boxes.Checked(Box::cbConfig);
}

bool PicProtected(const TDevices& devices) { return (devices.CfgWord & 0x30) != 0x30; }

}  // namespace

void TActions::AskProtected() {
  // After an error the operation is over; a second box would only repeat it.
  if (Aborted || !boxes_.Checked(Box::cbWarnEnable)) return;
  if (WarnProtected() == mrAbort) {
    Aborted = true;
    return;
  }
  LinkLostInBox();
}

bool TActions::LinkLostInBox() {
  if (com_.CPort.Connected()) return false;
  if (com_.LossReported) {
    Aborted = true;
  } else {
    Fail(passes::kLinkLost);
  }
  return true;
}

void TActions::ReadPicMemories() {
  if (boxes_.Checked(Box::cbProgMem)) PicMemoryPass(maProgram, akRead);
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) PicMemoryPass(maData, akRead);
  if (!Aborted && boxes_.Checked(Box::cbConfig)) PicMemoryPass(maConfig, akRead);
  devices_.ShowGrid(GridId::pGrid);
  devices_.ShowGrid(GridId::dGrid);
}

void TActions::ReadAvrMemories() {
  if (!Aborted && boxes_.Checked(Box::cbProgMem)) AvrMemoryPass(maProgram, akRead);
  if (!Aborted && boxes_.Checked(Box::cbDataMem)) AvrMemoryPass(maData, akRead);
  devices_.ShowGrid(GridId::pGrid);
  devices_.ShowGrid(GridId::dGrid);
}

void TActions::DoRead() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  if (row == nullptr) return;
  const int device = row->Code;
  if (IsPicDevice(row->Code) && row->Eeprom == EepAccess::Direct) {
    if (boxes_.Checked(Box::cbProgMem) || boxes_.Checked(Box::cbDataMem) ||
        boxes_.Checked(Box::cbConfig)) {
      PicMemoryPass(maConfig, akRead);
      if (PicProtected(devices_)) {
        AskProtected();
      } else {
        ReadPicMemories();
        devices_.ShowPicConfig();
      }
    }
    if (Aborted) return;
    if (boxes_.Checked(Box::cbEepMem)) {
      DirectEepromPass(akRead);
      devices_.ShowGrid(GridId::eGrid);
    }
  } else if (IsPicDevice(row->Code)) {
    if (!boxes_.Checked(Box::cbEepMem)) {
      ReadPicMemories();
      devices_.ShowCardConfig();
      return;
    }
    if (WarnContentsLost() == mrAbort) {
      Aborted = true;
      return;
    }
    if (LinkLostInBox()) return;
    PicMemoryPass(maConfig, akRead);
    if (PicProtected(devices_)) {
      AskProtected();
    } else {
      ReadPicMemories();
      devices_.ShowCardConfig();
    }
    if (!Aborted) InstallPicLoader();
    if (!Aborted) {
      ReadEepromViaLoader();
      // Also after a read that stopped part way: the grid shows the buffer
      // that a later save writes.
      devices_.ShowGrid(GridId::eGrid);
    }
  } else if (IsAvrDevice(row->Code)) {
    if (!boxes_.Checked(Box::cbEepMem)) {
      CheckSignature(device, true);
      ReadAvrMemories();
      return;
    }
    CheckSignature(device, false);
    if (Aborted) return;
    if (WarnContentsLost() == mrAbort) {
      Aborted = true;
      return;
    }
    if (LinkLostInBox()) return;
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
}

void TActions::EraseStart() {
  view_.SetCancelEnabled(false);
  view_.SetLabelText("ERASE");
  SetActionCaption(akErase);
  pump_.ProcessMessages();
  Send(qv::Display2Clear());
  Send(qv::DisplayErase());
  clock_.Sleep(kErasePauseMs);
}

void TActions::DoErase() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  if (row == nullptr) return;
  const CancelLock lock(view_);
  if (IsPicDevice(row->Code)) {
    EraseStart();
    // The replies are not judged; no reply at all is a programmer gone.
    for (const qv::Command& cmd : {qv::ModePicErase(), qv::PicErase(), qv::ModeEnd()}) {
      if (!SendAnswered(cmd, passes::kLinkLost)) return;
    }
  } else if (IsAvrDevice(row->Code)) {
    // A locked chip passes: the erase unlocks it.
    CheckSignature(row->Code, false);
    if (Aborted) return;
    EraseStart();
    if (!SendAnswered(qv::AvrChipErase(), passes::kLinkLost)) return;
    clock_.Sleep(kErasePauseMs);
  }
}

void TActions::DoBlankCheck() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  if (row == nullptr) return;
  if (IsPicDevice(row->Code)) {
    PicMemoryPass(maProgram, akBlankCheck);
  } else if (IsAvrDevice(row->Code)) {
    CheckSignature(row->Code, true);
    if (!Aborted && boxes_.Checked(Box::cbProgMem)) AvrMemoryPass(maProgram, akBlankCheck);
  }
}

void TActions::DoVerify() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  if (row == nullptr) return;
  if (IsPicDevice(row->Code)) {
    if (boxes_.Checked(Box::cbProgMem)) PicMemoryPass(maProgram, akVerify);
    if (!Aborted && boxes_.Checked(Box::cbDataMem)) PicMemoryPass(maData, akVerify);
    if (!Aborted && row->Eeprom == EepAccess::Direct && boxes_.Checked(Box::cbEepMem)) {
      DirectEepromPass(akVerify);
    }
  } else if (IsAvrDevice(row->Code)) {
    CheckSignature(row->Code, true);
    if (!Aborted && boxes_.Checked(Box::cbProgMem)) AvrMemoryPass(maProgram, akVerify);
    if (!Aborted && boxes_.Checked(Box::cbDataMem)) AvrMemoryPass(maData, akVerify);
  }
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

void TActions::DoProgram() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  if (row == nullptr) return;
  if (IsPicDevice(row->Code) && row->Eeprom == EepAccess::Direct) {
    devices_.ReadCardConfig();
    memo_.AddLine("CFG: " + qv::Hex4(devices_.CfgWord & 0xFFFF));
    if (AllThree(boxes_) || boxes_.Checked(Box::cbAlwaysErase)) DoErase();
    ProgramPicController();
    // This card's EEPROM goes last.
    if (!Aborted && boxes_.Checked(Box::cbEepMem)) DirectEepromPass(akProgram);
  } else if (IsPicDevice(row->Code)) {
    devices_.ReadCardConfig();
    // The EEPROM goes first: the loader is then overwritten by the program.
    if (boxes_.Checked(Box::cbEepMem)) {
      InstallPicLoader();
      if (!Aborted) WriteEepromViaLoader();
    }
    if (Aborted) return;
    if (AllThree(boxes_) || boxes_.Checked(Box::cbAlwaysErase)) DoErase();
    ProgramPicController();
  } else if (IsAvrDevice(row->Code)) {
    if (boxes_.Checked(Box::cbEepMem)) {
      InstallAvrLoader();
      if (!Aborted) WriteEepromViaLoader();
    }
    if (Aborted) return;
    if (AllThree(boxes_) || boxes_.Checked(Box::cbAlwaysErase)) {
      DoErase();
    } else {
      CheckSignature(row->Code, true);
    }
    if (!Aborted && boxes_.Checked(Box::cbProgMem)) {
      AvrMemoryPass(maProgram, akProgram);
      if (!Aborted && boxes_.Checked(Box::cbVerify)) AvrMemoryPass(maProgram, akVerify);
    }
    if (!Aborted && boxes_.Checked(Box::cbDataMem)) {
      AvrMemoryPass(maData, akProgram);
      if (!Aborted && boxes_.Checked(Box::cbVerify)) AvrMemoryPass(maData, akVerify);
    }
    if (!Aborted && boxes_.Checked(Box::cbConfig)) WriteFuseAndLock(*row);
  }
}

}  // namespace kestrel
