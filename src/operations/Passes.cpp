#include "operations/TActions.h"

namespace kestrel {

void TActions::PicMemoryPass(TMemoryArea, TActionKind) {}
void TActions::DirectEepromPass(TActionKind) {}

}  // namespace kestrel
