#include "workbench/FillMenu.h"

#include "common/Hex.h"

namespace kestrel {

namespace {
constexpr const char* kFillCaption = "Fill buffer with $";
}

TFillMenu FillMenuFor(int popGrid, std::int32_t blankWord) {
  TFillMenu menu;
  if (popGrid == 1) {
    menu.Value = blankWord;
    menu.Digits = 4;
  }
  menu.FillFFCaption = kFillCaption + HexText(static_cast<unsigned>(menu.Value), menu.Digits);
  menu.Fill00Caption = kFillCaption + HexText(0, menu.Digits);
  return menu;
}

std::uint16_t FillItemValue(int itemTag, int fillValue) {
  return static_cast<std::uint16_t>(itemTag == 1 ? fillValue : itemTag);
}

}  // namespace kestrel
