#include "workbench/EnableBoxes.h"

namespace kestrel {

namespace {

bool CouplesToEepMem(int device) {
  switch (device) {
    case 11:
    case 12:
    case 15:
    case 20:
    case 21:
    case 22:
    case 23:
      return true;
    default:
      return false;
  }
}

}  // namespace

void EepMemClick(int device, IBoxes& boxes) {
  if (!CouplesToEepMem(device)) return;
  const bool eep = boxes.Checked(Box::cbEepMem);
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig}) {
    boxes.SetEnabled(b, !eep);
    if (eep) boxes.SetChecked(b, true);
  }
}

}  // namespace kestrel
