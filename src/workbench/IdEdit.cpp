#include "workbench/IdEdit.h"

#include "common/Hex.h"

namespace kestrel {

namespace {
constexpr std::uint16_t kIdMask = 0x3FFF;
}

char32_t IdEditKey(char32_t key) {
  if (key == 8) return key;
  if (key < 128 && HexDigitValue(static_cast<char>(key)) >= 0) return key;
  return 0;
}

std::uint16_t IdEditValue(const std::string& text) {
  // A 32-bit number as the runtime's conversion takes it; more is no number.
  return static_cast<std::uint16_t>(ParseHex(text).value_or(kIdMask) & kIdMask);
}

}  // namespace kestrel
