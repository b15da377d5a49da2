#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qvsim/ICardModel.h"

namespace kestrel::qvsim {

enum class ControllerChip {
  Pic16F84,
  Pic16F873,
  Pic16F876,
  At90S2323,
  At90S2343,
  At90S8515,
  At90S8535
};
enum class EepromChip { C24C16, C24C64, C24C128, C24C256 };
enum class CardMemory { Prog, Data, Eep };

class Controller;
class SerialEeprom;

// A two-chip card: a PIC or AVR controller and a 24Cxx serial EEPROM, as the
// programmer reaches them. The programmer's mode commands pick which chip the
// next commands go to: the controller ("M0", "M1", "M2", "M5"), the EEPROM
// itself ("M3", only where its lines reach the contacts), or the loader running
// in the controller ("M4", answered "load" only when the controller holds it).
// An AVR controller needs 4 ms after each flash or EEPROM write before the
// next one takes (ExecuteAt's time; Execute alone leaves it always ready).
// With the card pulled "K" reports no card and every command that needs an
// answer from a chip gets silence; the programmer's own acknowledgements of
// the mode and address-step commands still come.
class SimCard final : public ICardModel {
 public:
  static constexpr int kCardIn = 0;
  static constexpr int kNoCard = 6;

  SimCard(ControllerChip controller, EepromChip eeprom, bool eepromDirect);
  ~SimCard() override;
  SimCard(const SimCard&) = delete;
  SimCard& operator=(const SimCard&) = delete;

  int CardStatus() const override;
  std::optional<std::string> Execute(const std::string& command) override;
  std::optional<std::string> ExecuteAt(const std::string& command, std::int64_t nowUs) override;
  std::int64_t WorkTimeUs(const std::string& command) const override;

  ControllerChip ControllerKind() const { return controllerKind_; }
  EepromChip EepromKind() const { return eepromKind_; }
  bool IsPic() const;
  bool EepromDirect() const { return eepromDirect_; }

  // The memories as the chips hold them, one value per element: words in Prog,
  // bytes in Data (the controller's EEPROM) and Eep (the 24Cxx); sized as the
  // chips are. Writable, so a test can give a card its contents; writes that
  // bypass the chips ignore protection and do not change the lock state.
  std::vector<std::uint16_t>& Prog();
  std::vector<std::uint16_t>& Data();
  std::vector<std::uint16_t>& Eep();
  const std::vector<std::uint16_t>& Prog() const;
  const std::vector<std::uint16_t>& Data() const;
  const std::vector<std::uint16_t>& Eep() const;

  // PIC cards only (std::logic_error otherwise): the ID words at offsets 0 to 3
  // and the configuration word at offset 7 of the configuration area.
  std::array<std::uint16_t, 4>& Ids();
  std::uint16_t& ConfigWord();
  // Program memory reads as zeros (and takes no writes) where protected.
  bool CodeProtected() const;

  // AVR cards only (std::logic_error otherwise); true means programmed (0 in
  // the chip). Lock bit 2 makes the memories unreadable and the signature read
  // as $000102; either lock bit stops memory writes. Only a chip erase clears them.
  bool LockBit1() const;
  bool LockBit2() const;
  void SetLockBits(bool lockBit1, bool lockBit2);
  bool FuseProgrammed() const;
  void SetFuse(bool programmed);
  // The three signature bytes as the chip returns them now.
  std::uint32_t Signature() const;

  // The controller's program memory holds its loader image from word 0.
  bool HasLoader() const;
  // Starts the card as a finished loader install leaves it: the image, and the
  // loader's configuration word (PIC) or both lock bits (AVR).
  void InstallLoader();
  // Starts a memory from a binary image: Prog as little-endian words, Data and
  // Eep one byte per element. The rest of the memory keeps its erased value;
  // bytes beyond the memory throw std::length_error.
  void LoadImage(CardMemory memory, std::span<const std::uint8_t> bytes);
  // What a chip erase does to the controller (the EEPROM is untouched).
  void Erase();

  bool Inserted() const { return inserted_; }
  // Pulling the card ends every chip session; a card put back waits for a
  // mode command, as after power-up.
  void SetInserted(bool in);

  // The last mode command ("M0" to "M5"), empty before the first.
  const std::string& Mode() const { return mode_; }
  // The PIC's address counter (0 to $3FFF; $2000 up is the configuration area).
  int AddressCounter() const;

 private:
  std::optional<std::string> Run(const std::string& command, std::optional<std::int64_t> nowUs);
  std::optional<std::string> Loader(const std::string& command);
  std::optional<std::string> Direct(const std::string& command);

  ControllerChip controllerKind_;
  EepromChip eepromKind_;
  bool eepromDirect_;
  std::unique_ptr<Controller> controller_;
  std::unique_ptr<SerialEeprom> eeprom_;
  bool inserted_ = true;
  std::string mode_;
  std::int64_t lastWorkUs_ = 0;
};

// The card of a catalogue code (10, 11, 12, 15, 20 to 25); nullptr for any
// other code. Card 10 has its EEPROM on the contacts; every other card reaches
// it only through its loader.
std::unique_ptr<SimCard> MakeCard(int code);
// The same card with another controller fitted (for the wrong-device cases).
std::unique_ptr<SimCard> MakeCard(int code, ControllerChip controller);
// The controller a catalogue code's card carries (cards 24 and 25: AT90S8515).
std::optional<ControllerChip> CardController(int code);

}  // namespace kestrel::qvsim
