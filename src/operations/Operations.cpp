#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "link/TCom.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

namespace kestrel {

namespace {

constexpr int kErasePauseMs = 200;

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

}  // namespace

// The one place the card family decides which steps run.
const TActions::FamilySteps* TActions::FamilyStepsFor(const DeviceInfo* row) {
  if (row == nullptr) return nullptr;
  if (row->Family == DeviceFamily::Avr) return &kAvrSteps;
  if (!FamilyInfo(row->Family).IsPic) return nullptr;
  return row->Eeprom == EepAccess::Direct ? &kPicDirectSteps : &kPicLoaderSteps;
}

void TActions::RunStep(Step FamilySteps::*which) {
  const DeviceInfo* row = FindDevice(devices_.Device());
  const FamilySteps* steps = FamilyStepsFor(row);
  if (steps != nullptr) (this->*(steps->*which))(*row);
}

void TActions::DoRead() { RunStep(&FamilySteps::Read); }

void TActions::DoErase() {
  if (FamilyStepsFor(FindDevice(devices_.Device())) == nullptr) return;
  const CancelLock lock(view_);
  RunStep(&FamilySteps::Erase);
}

void TActions::DoBlankCheck() { RunStep(&FamilySteps::BlankCheck); }

void TActions::DoVerify() { RunStep(&FamilySteps::Verify); }

void TActions::DoProgram() { RunStep(&FamilySteps::Program); }

void TActions::EraseStart() {
  view_.SetCancelEnabled(false);
  view_.SetLabelText("ERASE");
  SetActionCaption(akErase);
  pump_.ProcessMessages();
  Send(qv::Display2Clear());
  Send(qv::DisplayErase());
  clock_.Sleep(kErasePauseMs);
}

bool TActions::EraseFirst() const {
  // The EEPROM box does not count.
  return (boxes_.Checked(Box::cbProgMem) && boxes_.Checked(Box::cbDataMem) &&
          boxes_.Checked(Box::cbConfig)) ||
         boxes_.Checked(Box::cbAlwaysErase);
}

void TActions::AskProtected() {
  // After an error the operation is over; a second box would only repeat it.
  if (Aborted || !boxes_.Checked(Box::cbWarnEnable)) return;
  if (WarnProtected() == mrAbort) {
    Aborted = true;
    return;
  }
  LinkLostInBox();
}

bool TActions::ConfirmContentsLost() {
  if (WarnContentsLost() == mrAbort) {
    Aborted = true;
    return false;
  }
  return !LinkLostInBox();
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

}  // namespace kestrel
