#include "qvsim/SerialEeprom.h"

#include "link/QvCommands.h"
#include "qvsim/Controller.h"

namespace kestrel::qvsim {

SerialEeprom::SerialEeprom(int bytes, std::int64_t writeUs)
    : bytes_(static_cast<std::size_t>(bytes), 0xFF), writeUs_(writeUs) {}

std::optional<std::string> SerialEeprom::Direct(const std::string& c, std::int64_t& workUs) {
  const bool large = bytes_.size() > 2048;
  const char write = large ? 'w' : 'W';
  const char read = large ? 'g' : 'G';
  const auto address = HexField(c, 1, 4);
  if (!address) return std::nullopt;
  if (c[0] == write) {
    const auto byte = HexField(c, 5, 2);
    if (!byte) return std::nullopt;
    At(*address) = static_cast<std::uint16_t>(*byte);
    workUs = writeUs_;
    return std::string();
  }
  if (c[0] == read) return qv::Hex2(At(*address));
  return std::nullopt;
}

std::optional<std::string> SerialEeprom::ViaLoader(const std::string& c, std::int64_t& workUs) {
  const auto address = HexField(c, 1, 4);
  if (!address) return std::nullopt;
  if (c[0] == 'X') {
    const auto byte = HexField(c, 5, 2);
    if (!byte) return std::nullopt;
    At(*address) = static_cast<std::uint16_t>(*byte);
    workUs = writeUs_;
    return qv::Hex2(At(*address));
  }
  if (c[0] == 'Q') return qv::Hex2(At(*address));
  return std::nullopt;
}

}  // namespace kestrel::qvsim
