#pragma once

#include <cstdint>
#include <optional>

#include "qvsim/Controller.h"

namespace kestrel::qvsim {

// An AT90S chip in serial programming ("M5"): nothing runs until Programming
// Enable synchronises, then the four-byte instructions. The chip answers each
// at once with the bytes it shifted out during the third and fourth
// instruction byte; its writes then take their time inside the chip, which the
// host covers with its pauses, so the reply carries no work time. A program
// memory or EEPROM write that comes before the previous one has finished is
// lost, though it is answered as usual: the serial interface shifts its bytes
// whatever the memory does. Flash writes can only clear bits (a chip erase
// comes first); EEPROM writes erase the byte themselves.
class AvrChip : public Controller {
 public:
  struct Spec {
    int progWords;
    int dataBytes;
    std::uint32_t signature;
    bool userFuse;  // FSTRT or RCEN, in the lock and fuse byte
    bool fuseProgrammedFromFactory;
    const char* loader;
    std::int64_t writeUs;  // one program memory or EEPROM write
  };
  static constexpr std::uint16_t kBlank = 0xFFFF;
  static constexpr std::uint32_t kLockedSignature = 0x000102;

  explicit AvrChip(const Spec& spec);

  void Mode(char digit) override;
  void EndSession() override {
    session_ = Session::None;
    busyUntilUs_.reset();
  }
  std::optional<std::string> Execute(const std::string& command, std::optional<std::int64_t> nowUs,
                                     std::int64_t& workUs) override;
  void Erase() override;
  void InstallLoader() override;

  bool LockBit1() const { return lock1_; }
  bool LockBit2() const { return lock2_; }
  void SetLockBits(bool lb1, bool lb2) {
    lock1_ = lb1;
    lock2_ = lb2;
  }
  bool FuseProgrammed() const { return fuse_; }
  void SetFuse(bool programmed) { fuse_ = programmed; }
  std::uint32_t Signature() const { return lock2_ ? kLockedSignature : spec_.signature; }

 private:
  enum class Session { None, Serial, Enabled };

  bool WritesLocked() const { return lock1_ || lock2_; }
  std::uint8_t ReadProgByte(unsigned address, bool high) const;
  // A memory write may start now; it then keeps the chip busy for writeUs.
  bool StartWrite(std::optional<std::int64_t> nowUs);

  Spec spec_;
  Session session_ = Session::None;
  bool lock1_ = false;
  bool lock2_ = false;
  bool fuse_;
  std::optional<std::int64_t> busyUntilUs_;
};

}  // namespace kestrel::qvsim
