#include "operations/TActions.h"

// Stubs until the loaders land.
namespace kestrel {

void TActions::InstallAvrLoader() {}
void TActions::InstallPicLoader() {}
void TActions::WriteEepromViaLoader() {}
void TActions::ReadEepromViaLoader() {}

}  // namespace kestrel
