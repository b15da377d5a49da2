#include "qvsim/Cards.h"

#include <stdexcept>

#include "qvsim/AvrChip.h"
#include "qvsim/PicChip.h"
#include "qvsim/SerialEeprom.h"

namespace kestrel::qvsim {

namespace {

// Write and erase cycles from the chips' data sheets (typical program cycle
// of the PIC flash, the 24Cxx self-timed write, the AT90S wait before the
// next flash or EEPROM location at 5 V).
constexpr std::int64_t kPicWriteUs = 4000;
constexpr std::int64_t kAvrWriteUs = 4000;
constexpr std::int64_t kPicEraseUs = 10000;
constexpr std::int64_t kEepromWriteUs = 5000;

struct ControllerRow {
  ControllerChip chip;
  bool pic;
  int progWords;
  int dataBytes;
  std::uint32_t signature;  // AVR
  bool userFuse;            // AVR: FSTRT or RCEN in the lock and fuse byte
  const char* loader;
  std::uint16_t loaderConfig;  // PIC: the word the loader install writes
};

constexpr ControllerRow kControllers[] = {
    {ControllerChip::Pic16F84, true, 1024, 64, 0, false, "PICLOAD", 0x0001},
    {ControllerChip::Pic16F873, true, 4096, 128, 0, false, "DS9LOAD", 0x0D09},
    {ControllerChip::Pic16F876, true, 8192, 256, 0, false, "DS9LOAD", 0x0D09},
    {ControllerChip::At90S2323, false, 1024, 128, 0x1E9102, true, "AVRLOAD", 0},
    {ControllerChip::At90S2343, false, 1024, 128, 0x1E9103, true, "AVRLOAD", 0},
    {ControllerChip::At90S8515, false, 4096, 512, 0x1E9301, false, "FUNLOAD", 0},
    {ControllerChip::At90S8535, false, 4096, 512, 0x1E9303, false, "FUNLOAD", 0},
};

struct EepromRow {
  EepromChip chip;
  int bytes;
};

constexpr EepromRow kEeproms[] = {
    {EepromChip::C24C16, 2048},
    {EepromChip::C24C64, 8192},
    {EepromChip::C24C128, 16384},
    {EepromChip::C24C256, 32768},
};

struct CardRow {
  int code;
  ControllerChip controller;
  EepromChip eeprom;
  bool direct;
};

// Cards 24 and 25 are sold as AT90S8535 cards but carry the AT90S8515 the
// program checks them for.
constexpr CardRow kCards[] = {
    {10, ControllerChip::Pic16F84, EepromChip::C24C16, true},
    {15, ControllerChip::Pic16F84, EepromChip::C24C16, false},
    {11, ControllerChip::Pic16F876, EepromChip::C24C64, false},
    {12, ControllerChip::Pic16F873, EepromChip::C24C64, false},
    {20, ControllerChip::At90S8515, EepromChip::C24C64, false},
    {21, ControllerChip::At90S8535, EepromChip::C24C64, false},
    {22, ControllerChip::At90S2323, EepromChip::C24C16, false},
    {23, ControllerChip::At90S2343, EepromChip::C24C16, false},
    {24, ControllerChip::At90S8515, EepromChip::C24C128, false},
    {25, ControllerChip::At90S8515, EepromChip::C24C256, false},
};

const ControllerRow& Row(ControllerChip chip) {
  for (const auto& r : kControllers)
    if (r.chip == chip) return r;
  throw std::logic_error("unknown controller");
}

const EepromRow& Row(EepromChip chip) {
  for (const auto& r : kEeproms)
    if (r.chip == chip) return r;
  throw std::logic_error("unknown EEPROM");
}

const CardRow* FindCard(int code) {
  for (const auto& r : kCards)
    if (r.code == code) return &r;
  return nullptr;
}

std::unique_ptr<Controller> MakeController(ControllerChip chip) {
  const ControllerRow& r = Row(chip);
  if (r.pic) {
    return std::make_unique<PicChip>(PicChip::Spec{r.progWords, r.dataBytes,
                                                   chip != ControllerChip::Pic16F84, r.loader,
                                                   r.loaderConfig, kPicWriteUs, kPicEraseUs});
  }
  return std::make_unique<AvrChip>(AvrChip::Spec{r.progWords, r.dataBytes, r.signature, r.userFuse,
                                                 false, r.loader, kAvrWriteUs});
}

}  // namespace

SimCard::SimCard(ControllerChip controller, EepromChip eeprom, bool eepromDirect)
    : controllerKind_(controller),
      eepromKind_(eeprom),
      eepromDirect_(eepromDirect),
      controller_(MakeController(controller)),
      eeprom_(std::make_unique<SerialEeprom>(Row(eeprom).bytes, kEepromWriteUs)) {}

SimCard::~SimCard() = default;

bool SimCard::IsPic() const { return Row(controllerKind_).pic; }

int SimCard::CardStatus() const { return inserted_ ? kCardIn : kNoCard; }

std::optional<std::string> SimCard::Execute(const std::string& c) { return Run(c, std::nullopt); }

std::optional<std::string> SimCard::ExecuteAt(const std::string& c, std::int64_t nowUs) {
  return Run(c, nowUs);
}

std::optional<std::string> SimCard::Run(const std::string& c, std::optional<std::int64_t> nowUs) {
  lastWorkUs_ = 0;
  if (c.empty()) return std::nullopt;
  if (c[0] == 'M' && c.size() == 2) {
    mode_ = c;
    // Only a running loader greets; with no card nothing does.
    if (!inserted_) return c == "M4" ? std::nullopt : std::optional<std::string>("");
    controller_->Mode(c[1]);
    if (c == "M4") return controller_->LoaderRuns() ? std::optional<std::string>("load") : "";
    return std::string();
  }
  // The address steps and the erase sequence are the programmer's own doing:
  // it acknowledges them whatever sits in the slot; only a PIC in its
  // session acts on them.
  const bool own = c == "I" || c == "ErA" || c[0] == 'P';
  if (!inserted_) return own ? std::optional<std::string>("") : std::nullopt;
  if (mode_ == "M4") return own ? "" : Loader(c);
  if (mode_ == "M3") return own ? "" : Direct(c);
  auto reply = controller_->Execute(c, nowUs, lastWorkUs_);
  return own ? "" : reply;
}

std::optional<std::string> SimCard::Loader(const std::string& c) {
  if (!controller_->LoaderRuns() || (c[0] != 'X' && c[0] != 'Q')) return std::nullopt;
  return eeprom_->ViaLoader(c, lastWorkUs_);
}

std::optional<std::string> SimCard::Direct(const std::string& c) {
  // On the loader cards the EEPROM's lines go to the controller, not to the contacts.
  if (!eepromDirect_) return std::nullopt;
  return eeprom_->Direct(c, lastWorkUs_);
}

std::int64_t SimCard::WorkTimeUs(const std::string& /*command*/) const { return lastWorkUs_; }

std::vector<std::uint16_t>& SimCard::Prog() { return controller_->Prog(); }
std::vector<std::uint16_t>& SimCard::Data() { return controller_->Data(); }
std::vector<std::uint16_t>& SimCard::Eep() { return eeprom_->Bytes(); }
const std::vector<std::uint16_t>& SimCard::Prog() const { return controller_->Prog(); }
const std::vector<std::uint16_t>& SimCard::Data() const { return controller_->Data(); }
const std::vector<std::uint16_t>& SimCard::Eep() const { return eeprom_->Bytes(); }

namespace {

template <class Chip, class Card>
auto& As(Card& controller, const char* what) {
  auto* chip = dynamic_cast<Chip*>(controller.get());
  if (!chip) throw std::logic_error(std::string(what) + " on a card without that controller");
  return *chip;
}

}  // namespace

std::array<std::uint16_t, 4>& SimCard::Ids() { return As<PicChip>(controller_, "Ids").Ids(); }
std::uint16_t& SimCard::ConfigWord() { return As<PicChip>(controller_, "ConfigWord").ConfigWord(); }
bool SimCard::CodeProtected() const {
  return As<PicChip>(controller_, "CodeProtected").CodeProtected();
}
bool SimCard::LockBit1() const { return As<AvrChip>(controller_, "LockBit1").LockBit1(); }
bool SimCard::LockBit2() const { return As<AvrChip>(controller_, "LockBit2").LockBit2(); }
void SimCard::SetLockBits(bool lockBit1, bool lockBit2) {
  As<AvrChip>(controller_, "SetLockBits").SetLockBits(lockBit1, lockBit2);
}
bool SimCard::FuseProgrammed() const {
  return As<AvrChip>(controller_, "FuseProgrammed").FuseProgrammed();
}
void SimCard::SetFuse(bool programmed) { As<AvrChip>(controller_, "SetFuse").SetFuse(programmed); }
std::uint32_t SimCard::Signature() const {
  return As<AvrChip>(controller_, "Signature").Signature();
}
int SimCard::AddressCounter() const { return As<PicChip>(controller_, "AddressCounter").Counter(); }

bool SimCard::HasLoader() const { return controller_->HoldsLoader(); }
void SimCard::InstallLoader() { controller_->InstallLoader(); }
void SimCard::Erase() { controller_->Erase(); }

void SimCard::SetInserted(bool in) {
  if (inserted_ && !in) controller_->EndSession();
  inserted_ = in;
}

void SimCard::LoadImage(CardMemory memory, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint16_t>& target = memory == CardMemory::Prog   ? Prog()
                                       : memory == CardMemory::Data ? Data()
                                                                    : Eep();
  const bool words = memory == CardMemory::Prog;
  const std::size_t elements = words ? (bytes.size() + 1) / 2 : bytes.size();
  if (elements > target.size())
    throw std::length_error("image larger than the card's " +
                            std::string(words ? "program memory" : "memory"));
  for (std::size_t i = 0; i < elements; ++i) {
    if (!words) {
      target[i] = bytes[i];
      continue;
    }
    const std::uint16_t low = bytes[2 * i];
    const std::uint16_t high = 2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : target[i] >> 8;
    // A PIC holds 14 bits a word.
    target[i] = static_cast<std::uint16_t>((low | high << 8) & (IsPic() ? 0x3FFF : 0xFFFF));
  }
}

std::optional<ControllerChip> CardController(int code) {
  const CardRow* r = FindCard(code);
  if (!r) return std::nullopt;
  return r->controller;
}

std::unique_ptr<SimCard> MakeCard(int code) {
  const CardRow* r = FindCard(code);
  if (!r) return nullptr;
  return std::make_unique<SimCard>(r->controller, r->eeprom, r->direct);
}

std::unique_ptr<SimCard> MakeCard(int code, ControllerChip controller) {
  const CardRow* r = FindCard(code);
  if (!r) return nullptr;
  return std::make_unique<SimCard>(controller, r->eeprom, r->direct);
}

}  // namespace kestrel::qvsim
