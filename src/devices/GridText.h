#pragma once

#include <cstdint>
#include <string>

#include "devices/Types.h"

namespace kestrel {

// The character the ASCII column shows for a byte: blank to "|", else ".".
char PrintableChar(std::uint8_t Ch);

// Elements in one data row of a layout (16 for glBytes, 8 for the word layouts).
int ElementsPerRow(TGridLayout layout);
// Column count of a layout: address, value columns, ASCII column.
int GridColCount(TGridLayout layout);
// Width in pixels of a column; column 0 takes defaultWidth.
int GridColWidth(TGridLayout layout, int col, int defaultWidth);
// Text of the title row: "ADR", "+0".., "ASCII".
std::string GridColTitle(TGridLayout layout, int col);
// Title of data row `row` (from 1): first element index in hex, then ":".
std::string GridRowTitle(TGridLayout layout, int row);
// A value cell: 2 digits of the low byte for glBytes, 4 digits otherwise.
std::string GridValueText(TGridLayout layout, std::uint16_t value);
// Appends the ASCII characters of one element to text.
void AppendAscii(TGridLayout layout, std::uint16_t value, std::string& text);

}  // namespace kestrel
