#include "qvsim/AvrChip.h"

#include "link/QvCommands.h"

namespace kestrel::qvsim {

AvrChip::AvrChip(const Spec& spec)
    : Controller(spec.progWords, spec.dataBytes, kBlank, spec.loader),
      spec_(spec),
      fuse_(spec.fuseProgrammedFromFactory) {}

void AvrChip::Mode(char digit) { session_ = digit == '5' ? Session::Serial : Session::None; }

std::uint8_t AvrChip::ReadProgByte(unsigned address, bool high) const {
  // A chip locked against verification shifts out nothing but zeros.
  if (lock2_) return 0;
  const std::uint16_t w = prog_[address % prog_.size()];
  return static_cast<std::uint8_t>(high ? w >> 8 : w & 0xFF);
}

bool AvrChip::StartWrite(std::optional<std::int64_t> nowUs) {
  if (WritesLocked()) return false;
  if (!nowUs) return true;
  if (busyUntilUs_ && *nowUs < *busyUntilUs_) return false;
  busyUntilUs_ = *nowUs + spec_.writeUs;
  return true;
}

std::optional<std::string> AvrChip::Execute(const std::string& c, std::optional<std::int64_t> nowUs,
                                            std::int64_t& /*workUs*/) {
  if (session_ == Session::None || c[0] != 'Y') return std::nullopt;
  const auto b1 = HexField(c, 1, 2);
  const auto b2 = HexField(c, 3, 2);
  const auto b3 = HexField(c, 5, 2);
  const auto b4 = HexField(c, 7, 2);
  if (!b1 || !b2 || !b3 || !b4) return std::nullopt;
  const bool enable = *b1 == 0xAC && *b2 == 0x53;
  if (session_ != Session::Enabled && !enable) return std::string("FFFF");  // out of step
  const std::string echo = qv::Hex2(*b2);
  const unsigned address = (*b2 << 8 | *b3);
  auto data = [&](unsigned byte) { return echo + qv::Hex2(byte & 0xFF); };
  switch (*b1) {
    case 0xAC:
      if (enable) {
        session_ = Session::Enabled;
      } else if ((*b2 & 0xE0) == 0x80) {
        Erase();
      } else if ((*b2 & 0xE0) == 0xE0) {
        // Write Lock Bits: a 0 programs the bit; only an erase unprograms it.
        lock1_ = lock1_ || (*b2 & 0x02) == 0;
        lock2_ = lock2_ || (*b2 & 0x04) == 0;
      } else if ((*b2 & 0xE0) == 0xA0 && spec_.userFuse) {
        fuse_ = (*b2 & 0x01) == 0;
      }
      return data(*b3);
    case 0x30: {
      const std::uint32_t sig = Signature();
      const unsigned a = *b3 & 3;
      return data(a == 3 ? 0xFF : sig >> (8 * (2 - a)));
    }
    case 0x58: {
      unsigned v = 0xFF;
      if (lock1_) v &= ~0x80u;
      if (lock2_) v &= ~0x40u;
      if (spec_.userFuse && fuse_) v &= ~0x01u;
      return data(v);
    }
    case 0x20:
    case 0x28:
      return data(ReadProgByte(address, *b1 == 0x28));
    case 0x40:
    case 0x48:
      if (StartWrite(nowUs)) {
        auto& w = prog_[address % prog_.size()];
        const unsigned mask = *b1 == 0x48 ? (*b4 << 8) | 0x00FF : 0xFF00 | *b4;
        w = static_cast<std::uint16_t>(w & mask);
      }
      return data(*b3);
    case 0xA0:
      return data(lock2_ ? 0 : data_[address % data_.size()]);
    case 0xC0:
      if (StartWrite(nowUs)) data_[address % data_.size()] = static_cast<std::uint16_t>(*b4);
      return data(*b3);
    default:
      return data(*b3);
  }
}

void AvrChip::Erase() {
  std::fill(prog_.begin(), prog_.end(), kBlank);
  std::fill(data_.begin(), data_.end(), 0xFF);
  lock1_ = lock2_ = false;
}

void AvrChip::InstallLoader() {
  Erase();
  const auto words = LoaderWords();
  std::copy(words.begin(), words.end(), prog_.begin());
  fuse_ = false;
  lock1_ = lock2_ = true;
}

}  // namespace kestrel::qvsim
