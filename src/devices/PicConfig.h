#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kestrel {

// Control states of the PIC16F84 configuration tab (CfgPic).
struct PicTabState {
  std::array<std::string, 4> ids;  // eCfg0..eCfg3 texts
  int osc = 0;                     // cbPOsc selection index
  bool wdt = false;                // cbPWdt
  bool pwrte = false;              // cbPpwrte
  bool cp = false;                 // cbPcp
};

// Control states of the PIC16F87x configuration tab (CfgDs9).
struct Ds9TabState {
  std::array<std::string, 4> ids;  // dId0..dId3 texts
  int fosc = 0;                    // cbFosc selection index
  int cp = 0;                      // cbCp selection index
  bool wdte = false;               // cbWdte
  bool pwrte = false;              // cbPwrte
  bool boden = false;              // cbBoden
  bool lvp = false;                // cbLvp
  bool cpd = false;                // cbCpd
  bool wrt = false;                // cbWrt
};

// The bit mapping between the configuration word (and ID words) and the tabs.
// cfgIds takes a TBufArray or a std::array; ID words it lacks show as "3FFF".
// The Word functions never look at the ID texts.
PicTabState PicStateFromWord(std::uint16_t cfgWord, std::span<const std::uint16_t> cfgIds);
std::uint16_t PicWordFromState(const PicTabState& state);
Ds9TabState Ds9StateFromWord(std::uint16_t cfgWord, std::span<const std::uint16_t> cfgIds);
std::uint16_t Ds9WordFromState(const Ds9TabState& state);

// An ID word as its edit shows it: four upper-case hex digits.
std::string IdWordText(std::uint16_t word);

}  // namespace kestrel
