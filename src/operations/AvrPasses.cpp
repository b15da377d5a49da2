#include "operations/TActions.h"

namespace kestrel {

const std::vector<TAvrSignature>& AvrSignatureTable() {
  static const std::vector<TAvrSignature> table{
      {0x1E9001, "AT90S1200"}, {0x1E9003, "ATtiny10"},  {0x1E9004, "ATtiny11"},
      {0x1E9005, "ATtiny12"},  {0x1E9101, "AT90S2313"}, {0x1E9102, "AT90S2323"},
      {0x1E9103, "AT90S2343"}, {0x1E9105, "AT90S2333"}, {0x1E9106, "ATtiny22"},
      {0x1E9107, "ATtiny28"},  {0x1E9201, "AT90S4414"}, {0x1E9202, "AT90S4434"},
      {0x1E9203, "AT90S4433"}, {0x1E9301, "AT90S8515"}, {0x1E9303, "AT90S8535"},
      {0x1E9304, "AT90S8534"}, {0x1E9401, "ATmega161"}, {0x1E9601, "ATmega603"},
      {0x1E9701, "ATmega103"},
  };
  return table;
}

bool TActions::CheckSignature(int, bool) { return true; }
std::string TActions::SignatureName(std::int32_t) const { return {}; }
void TActions::AvrMemoryPass(TMemoryArea, TActionKind) {}

}  // namespace kestrel
