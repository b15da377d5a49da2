#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// What the grids' fill menu offers: FillFF fills with Value, Fill00 with 0.
struct TFillMenu {
  int Value = 0xFF;
  int Digits = 2;
  std::string FillFFCaption;
  std::string Fill00Caption;
};

// The menu for the grid with Tag popGrid: the card's blank word in 4 digits
// for pGrid (Tag 1), $FF in 2 digits for the byte grids.
TFillMenu FillMenuFor(int popGrid, std::int32_t blankWord);

// The value a fill item stands for: FillFF (Tag 1) the offered value, any
// other item its own Tag (Fill00 has Tag 0).
std::uint16_t FillItemValue(int itemTag, int fillValue);

}  // namespace kestrel
