#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::qvsim {

// A 24Cxx serial EEPROM. Addresses wrap at its size, as the chip ignores the
// address bits it does not have.
class SerialEeprom {
 public:
  SerialEeprom(int bytes, std::int64_t writeUs);

  // Direct access after "M3": "W"/"G" on a chip of at most 2048 bytes (one
  // address byte), "w"/"g" on a larger one (two); the other form finds no
  // chip that acknowledges it.
  std::optional<std::string> Direct(const std::string& command, std::int64_t& workUs);
  // Through the loader after "M4": "X" writes and echoes the byte read back,
  // "Q" reads.
  std::optional<std::string> ViaLoader(const std::string& command, std::int64_t& workUs);

  std::vector<std::uint16_t>& Bytes() { return bytes_; }

 private:
  std::uint16_t& At(unsigned address) { return bytes_[address % bytes_.size()]; }

  std::vector<std::uint16_t> bytes_;
  std::int64_t writeUs_;
};

}  // namespace kestrel::qvsim
