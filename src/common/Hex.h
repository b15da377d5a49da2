#pragma once

// Hexadecimal digits as the files, the grids and the programmer write them
// (upper case, zero-padded), and the one parser for hexadecimal text read back.
// Header-only, so every core library can use it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// The value of one hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// No bound on the count of digits: leading zeros are free, only the value
// must fit.
inline constexpr std::size_t kAnyHexDigits = std::string_view::npos;

// Hexadecimal text whole, digits of either case, as the runtime converts
// "$" + text. nullopt when the text is empty, holds any other character, has
// more than maxDigits digits (leading zeros count), or its value needs more
// than 32 bits.
constexpr std::optional<std::uint32_t> ParseHex(std::string_view text,
                                                std::size_t maxDigits = kAnyHexDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Appends the low `digits` digits of value; digits beyond its 32 bits are "0".
inline void AppendHex(std::string& out, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) out += i >= 8 ? '0' : kDigits[(value >> (4 * i)) & 15];
}

// At least `digits` digits; more when the value needs them.
inline std::string HexText(unsigned value, int digits) {
  int needed = 1;
  while (needed < 8 && (value >> (4 * needed)) != 0) ++needed;
  std::string out;
  AppendHex(out, value, needed > digits ? needed : digits);
  return out;
}

}  // namespace kestrel
