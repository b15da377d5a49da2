#pragma once

// A known image in the device memories, the same for the card tests and the
// operations bench.

#include <cstddef>
#include <cstdint>

#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"

namespace kestrel {

// Values that differ from address to address and from the erased value.
inline void FillPattern(TBufArray& buf, unsigned mask, unsigned seed) {
  for (std::size_t i = 0; i < buf.size(); ++i) {
    buf[i] = static_cast<std::uint16_t>((i * 37 + seed + (i >> 8) * 11) & mask);
  }
}

enum class ErasedWords {
  Kept,      // the pattern as it falls, a few words at the erased value
  Replaced,  // neither the PIC's nor the AVR's erased word: every word is written
};

// A known image in every buffer; for PIC cards an unprotected configuration
// word set through the configuration tab, as the user would.
inline void LoadKnownImage(TDevices& d, int code, ErasedWords erased = ErasedWords::Kept) {
  FillPattern(d.ProgBuf, IsPicDevice(code) ? 0x3FFF : 0xFFFF, 3);
  FillPattern(d.DataBuf, 0xFF, 5);
  FillPattern(d.EepBuf, 0xFF, 7);
  if (erased == ErasedWords::Replaced) {
    for (auto& w : d.ProgBuf) {
      if (w == 0x3FFF || w == 0xFFFF) w = 0x1234;
    }
  }
  if (IsPicDevice(code)) {
    d.CfgIds = {0x0001, 0x0203, 0x0405, 0x3FFF};
    d.CfgWord = 0x3FF1;  // code protection off
    if (IsPic87x(code)) {
      d.ShowDs9Config();
      d.ReadDs9Config();
    } else {
      d.ShowPicConfig();
      d.ReadPicConfig();
    }
  }
}

}  // namespace kestrel
