#include "workbench/EnableBoxes.h"

#include "devices/DeviceCatalogue.h"

namespace kestrel {

void EepMemClick(int device, IBoxes& boxes) {
  const DeviceInfo* dev = FindDevice(device);
  if (dev == nullptr || !dev->EepLocksControllerBoxes) return;
  const bool eep = boxes.Checked(Box::cbEepMem);
  for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig}) {
    boxes.SetEnabled(b, !eep);
    if (eep) boxes.SetChecked(b, true);
  }
}

}  // namespace kestrel
