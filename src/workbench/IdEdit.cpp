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
  if (text.empty()) return kIdMask;
  // A 32-bit number as the runtime's conversion takes it; more is no number.
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || value > 0x0FFFFFFFu) return kIdMask;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::uint16_t>(value & kIdMask);
}

}  // namespace kestrel
