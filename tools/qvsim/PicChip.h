#pragma once

#include <array>

#include "qvsim/Controller.h"

namespace kestrel::qvsim {

// A PIC16F84 or PIC16F87x in its serial programming mode ("M2"): one address
// counter for program and data memory, moved by "I" and into the configuration
// area by "P003FFF". Words are erased and written in one cycle, so "L00" lands
// the word as sent (14 bits). Protected memory reads as zeros and takes no
// writes; the protection bits of the configuration word come back only with
// an erase.
class PicChip : public Controller {
 public:
  struct Spec {
    int progWords;
    int dataBytes;
    bool is87x;
    const char* loader;
    std::uint16_t loaderConfig;
    std::int64_t writeUs;  // one program or data write cycle
    std::int64_t eraseUs;  // bulk erase
  };
  static constexpr std::uint16_t kBlank = 0x3FFF;
  static constexpr int kConfigBase = 0x2000;
  static constexpr int kConfigWordOffset = 7;

  explicit PicChip(const Spec& spec);

  void Mode(char digit) override;
  void EndSession() override { session_ = Session::None; }
  std::optional<std::string> Execute(const std::string& command, std::optional<std::int64_t> nowUs,
                                     std::int64_t& workUs) override;
  void Erase() override;
  void InstallLoader() override;
  // The loader needs the crystal oscillator (XT) its install selects.
  bool LoaderRuns() const override;

  std::array<std::uint16_t, 4>& Ids() { return ids_; }
  std::uint16_t& ConfigWord() { return config_; }
  int Counter() const { return pc_; }
  // Any part of program memory is protected.
  bool CodeProtected() const;

 private:
  enum class Session { None, Erase, Program };

  bool ProgProtected(int address) const;
  bool DataProtected() const;
  std::uint16_t ReadWord() const;
  void WriteWord(std::uint16_t word);
  int DataAddress() const { return pc_ % static_cast<int>(data_.size()); }

  Spec spec_;
  Session session_ = Session::None;
  int pc_ = 0;
  std::array<std::uint16_t, 4> ids_{kBlank, kBlank, kBlank, kBlank};
  std::uint16_t config_ = kBlank;
};

}  // namespace kestrel::qvsim
