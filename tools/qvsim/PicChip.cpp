#include "qvsim/PicChip.h"

#include "link/QvCommands.h"

namespace kestrel::qvsim {

namespace {

// Code protection bits, programmed (0) only once until the next erase: CP on
// the PIC16F84 (bits 13 to 4), CP1:CP0 twice and CPD on the PIC16F87x.
constexpr std::uint16_t kSticky84 = 0x3FF0;
constexpr std::uint16_t kSticky87x = 0x3130;
constexpr std::uint16_t kOscMask = 0x0003;
constexpr std::uint16_t kOscXt = 0x0001;

}  // namespace

PicChip::PicChip(const Spec& spec)
    : Controller(spec.progWords, spec.dataBytes, kBlank, spec.loader), spec_(spec) {}

void PicChip::Mode(char digit) {
  switch (digit) {
    case '1':
      session_ = Session::Erase;
      break;
    case '2':
      session_ = Session::Program;
      pc_ = 0;
      break;
    default:
      session_ = Session::None;
      break;
  }
}

bool PicChip::ProgProtected(int address) const {
  if (!spec_.is87x) return (config_ & 0x0010) == 0;
  // CP1:CP0 at bits 5:4 and again at 13:12; the stronger pair rules.
  const int level = ((config_ >> 4) & (config_ >> 12)) & 3;
  const int size = static_cast<int>(prog_.size());
  switch (level) {
    case 0:
      return true;
    case 1:
      return address >= size / 2;
    case 2:
      return address >= size - 256;
    default:
      return false;
  }
}

bool PicChip::CodeProtected() const { return ProgProtected(static_cast<int>(prog_.size()) - 1); }

bool PicChip::DataProtected() const {
  // The 16F84's CP keeps the programmer out of the data EEPROM too.
  return spec_.is87x ? (config_ & 0x0100) == 0 : (config_ & 0x0010) == 0;
}

std::uint16_t PicChip::ReadWord() const {
  if (pc_ < kConfigBase) {
    const int a = pc_ % static_cast<int>(prog_.size());
    return ProgProtected(a) ? 0 : prog_[static_cast<std::size_t>(a)];
  }
  const int offset = pc_ - kConfigBase;
  if (offset < 4) return ids_[static_cast<std::size_t>(offset)];
  if (offset == kConfigWordOffset) return config_;
  return kBlank;
}

void PicChip::WriteWord(std::uint16_t word) {
  word &= 0x3FFF;
  if (pc_ < kConfigBase) {
    const int a = pc_ % static_cast<int>(prog_.size());
    if (!ProgProtected(a)) prog_[static_cast<std::size_t>(a)] = word;
    return;
  }
  const int offset = pc_ - kConfigBase;
  if (offset < 4) {
    ids_[static_cast<std::size_t>(offset)] = word;
  } else if (offset == kConfigWordOffset) {
    const std::uint16_t sticky = spec_.is87x ? kSticky87x : kSticky84;
    config_ = static_cast<std::uint16_t>((word & ~sticky) | (word & config_ & sticky));
  }
}

// The programmer itself waits out each write before it replies (workUs), so
// the chip needs no time from the host between commands.
std::optional<std::string> PicChip::Execute(const std::string& c,
                                            std::optional<std::int64_t> /*nowUs*/,
                                            std::int64_t& workUs) {
  if (c == "ErA") {
    if (session_ != Session::Erase) return std::string();
    Erase();
    workUs = spec_.eraseUs;
    return std::string();
  }
  if (session_ != Session::Program) {
    // The address steps are the programmer's own clocking; nothing answers
    // the commands that need the chip.
    if (c == "I" || c[0] == 'P') return std::string();
    return std::nullopt;
  }
  if (c == "I") {
    // The counter runs through program space to $1FFF and through the
    // configuration area to $3FFF, wrapping within each.
    pc_ = pc_ < kConfigBase ? (pc_ + 1) & 0x1FFF : kConfigBase + ((pc_ + 1) & 0x1FFF);
    return std::string();
  }
  if (c.rfind("P00", 0) == 0) {  // Load Configuration
    pc_ = kConfigBase;
    return std::string();
  }
  if (c == "R04") return qv::Hex4(ReadWord());
  if (c == "R05")
    return "00" + qv::Hex2(DataProtected() ? 0 : data_[static_cast<std::size_t>(DataAddress())]);
  const auto value = HexField(c, 3, 4);
  if (c.rfind("L00", 0) == 0 && value) {
    WriteWord(static_cast<std::uint16_t>(*value));
    workUs = spec_.writeUs;
    return qv::Hex4(ReadWord());
  }
  if (c.rfind("L01", 0) == 0 && value) {
    auto& cell = data_[static_cast<std::size_t>(DataAddress())];
    if (!DataProtected()) cell = static_cast<std::uint16_t>(*value & 0xFF);
    workUs = spec_.writeUs;
    return "00" + qv::Hex2(DataProtected() ? 0 : cell);
  }
  return std::nullopt;
}

void PicChip::Erase() {
  std::fill(prog_.begin(), prog_.end(), kBlank);
  std::fill(data_.begin(), data_.end(), 0xFF);
  ids_.fill(kBlank);
  config_ = kBlank;
}

void PicChip::InstallLoader() {
  Erase();
  const auto words = LoaderWords();
  std::copy(words.begin(), words.end(), prog_.begin());
  config_ = spec_.loaderConfig;
}

bool PicChip::LoaderRuns() const { return HoldsLoader() && (config_ & kOscMask) == kOscXt; }

}  // namespace kestrel::qvsim
