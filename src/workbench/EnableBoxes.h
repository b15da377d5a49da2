#pragma once

#include "state/Boxes.h"

namespace kestrel {

// cbEepMemClick: on the card types whose EEPROM is reached through a loader in
// the controller, "EEPROM Memory" selects the three controller memories and
// locks them selected; clearing it unlocks them and leaves them checked. Every
// other card type is left alone.
void EepMemClick(int device, IBoxes& boxes);

}  // namespace kestrel
