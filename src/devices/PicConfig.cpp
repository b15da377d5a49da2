#include "devices/PicConfig.h"

#include "common/Hex.h"

namespace kestrel {

namespace {

std::array<std::string, 4> IdTexts(std::span<const std::uint16_t> cfgIds) {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = IdWordText(i < cfgIds.size() ? cfgIds[i] : 0x3FFF);
  }
  return texts;
}

// A list with no selection (-1) must not set bits 15-14; only the two index bits count.
unsigned Index2(int index) { return static_cast<unsigned>(index) & 3U; }

}  // namespace

std::string IdWordText(std::uint16_t word) { return HexText(word, 4); }

PicTabState PicStateFromWord(std::uint16_t cfgWord, std::span<const std::uint16_t> cfgIds) {
  PicTabState s;
  s.ids = IdTexts(cfgIds);
  s.osc = cfgWord & 3;
  s.wdt = (cfgWord & 0x0004) != 0;
  s.pwrte = (cfgWord & 0x0008) == 0;
  s.cp = (cfgWord & 0x3FF0) == 0;
  return s;
}

std::uint16_t PicWordFromState(const PicTabState& state) {
  unsigned w = Index2(state.osc);
  if (state.wdt) w |= 0x0004;
  if (!state.pwrte) w |= 0x0008;
  if (!state.cp) w |= 0x3FF0;
  return static_cast<std::uint16_t>(w);
}

Ds9TabState Ds9StateFromWord(std::uint16_t cfgWord, std::span<const std::uint16_t> cfgIds) {
  Ds9TabState s;
  s.ids = IdTexts(cfgIds);
  s.fosc = cfgWord & 3;
  s.wdte = (cfgWord & 0x0004) != 0;
  s.pwrte = (cfgWord & 0x0008) == 0;
  s.boden = (cfgWord & 0x0040) != 0;
  s.lvp = (cfgWord & 0x0080) != 0;
  s.cpd = (cfgWord & 0x0100) == 0;
  s.wrt = (cfgWord & 0x0200) != 0;
  s.cp = (cfgWord & 0x0030) >> 4;
  return s;
}

std::uint16_t Ds9WordFromState(const Ds9TabState& state) {
  unsigned w = Index2(state.fosc);
  if (state.wdte) w |= 0x0004;
  if (!state.pwrte) w |= 0x0008;
  if (state.boden) w |= 0x0040;
  if (state.lvp) w |= 0x0080;
  if (!state.cpd) w |= 0x0100;
  if (state.wrt) w |= 0x0200;
  const unsigned c = Index2(state.cp);
  w |= c << 4;
  w |= c << 12;
  w |= 0x0C00;  // unimplemented bit and DEBUG off
  return static_cast<std::uint16_t>(w);
}

}  // namespace kestrel
