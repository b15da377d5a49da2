#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

// One Intel HEX record with its checksum (a data record unless told), and the
// end record.
inline std::string HexRecord(unsigned address, const std::vector<std::uint8_t>& data,
                             unsigned type = 0) {
  static const char* kDigits = "0123456789ABCDEF";
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
      static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(type)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  bytes.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
  std::string s = ":";
  for (std::uint8_t b : bytes) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}
inline const std::string kHexEnd = ":00000001FF";

}  // namespace kestrel
