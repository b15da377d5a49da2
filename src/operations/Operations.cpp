#include "operations/TActions.h"

// Stubs until the operations land.
namespace kestrel {

void TActions::DoRead() {}
void TActions::DoErase() {}
void TActions::DoBlankCheck() {}
void TActions::DoVerify() {}
void TActions::DoProgram() {}
void TActions::ReadPicMemories() {}
void TActions::ReadAvrMemories() {}

}  // namespace kestrel
