#include "devices/GridText.h"

#include "common/Hex.h"

namespace kestrel {

char PrintableChar(std::uint8_t Ch) {
  // Blank (32) to "|" (124) in one unsigned comparison.
  return static_cast<std::uint8_t>(Ch - 32) < 93 ? static_cast<char>(Ch) : '.';
}

int ElementsPerRow(TGridLayout layout) { return layout == glBytes ? 16 : 8; }

int GridColCount(TGridLayout layout) { return ElementsPerRow(layout) + 2; }

int GridColWidth(TGridLayout layout, int col, int defaultWidth) {
  const int last = ElementsPerRow(layout);
  if (col < 1 || col > last + 1) return defaultWidth;
  switch (layout) {
    case glPicWords:
      return col <= last ? 44 : 64;
    case glAvrWords:
      return col < last ? 36 : col == last ? 44 : 144;
    case glBytes:
      return col < last ? 18 : col == last ? 26 : 144;
  }
  return defaultWidth;
}

std::string GridColTitle(TGridLayout layout, int col) {
  const int last = ElementsPerRow(layout);
  if (col == 0) return "ADR";
  if (col == last + 1) return "ASCII";
  if (col < 0 || col > last) return {};
  return "+" + HexText(static_cast<unsigned>(col - 1), 1);
}

std::string GridRowTitle(TGridLayout layout, int row) {
  if (row < 1) return {};
  const auto first = static_cast<unsigned>(row - 1) * static_cast<unsigned>(ElementsPerRow(layout));
  return HexText(first, 4) + ":";
}

std::string GridValueText(TGridLayout layout, std::uint16_t value) {
  return layout == glBytes ? HexText(value & 0xFFu, 2) : HexText(value, 4);
}

void AppendAscii(TGridLayout layout, std::uint16_t value, std::string& text) {
  if (layout == glAvrWords) text += PrintableChar(static_cast<std::uint8_t>(value >> 8));
  text += PrintableChar(static_cast<std::uint8_t>(value & 0xFFu));
}

}  // namespace kestrel
