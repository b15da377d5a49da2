#include "operations/TActions.h"

namespace kestrel {

const std::vector<TAvrSignature>& AvrSignatureTable() {
  static const std::vector<TAvrSignature> table;
  return table;
}

bool TActions::CheckSignature(int, bool) { return true; }
std::string TActions::SignatureName(std::int32_t) const { return {}; }
void TActions::AvrMemoryPass(TMemoryArea, TActionKind) {}

}  // namespace kestrel
