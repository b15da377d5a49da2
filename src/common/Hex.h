#pragma once

// Hexadecimal digits as the files, the grids and the programmer write them:
// upper case, zero-padded. Header-only, so every core library can use it.

#include <string>

namespace kestrel {

// The value of one hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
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
