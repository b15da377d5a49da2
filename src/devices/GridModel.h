#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "devices/Types.h"

namespace kestrel {

// Told by a grid model when its shape or its cells change. The Qt table model
// that wraps a GridModel implements it; tests may record the calls.
class IGridObserver {
 public:
  virtual ~IGridObserver() = default;
  // Before and after the row count, column count, widths or titles change.
  virtual void GridAboutToBeLaidOut() = 0;
  virtual void GridLaidOut() = 0;
  // Data rows firstRow..lastRow (grid row numbers, title row = 0) got new text.
  virtual void CellsChanged(int firstRow, int lastRow) = 0;
};

// Left column, top row, right column, bottom row, as grid cell coordinates.
struct GridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The contents of one hex grid (pGrid, dGrid or eGrid) without any widget:
// its shape, its titles and a snapshot of the buffer last shown. Cell text is
// made on demand, so a view paints only the cells it can see.
class GridModel {
 public:
  static constexpr int DefaultColWidth = 40;
  // Upper bound of the snapshot: the largest memory of the catalogue.
  static constexpr std::size_t MaxValues = 32768;

  GridModel();

  void SetObserver(IGridObserver* observer) { observer_ = observer; }

  // Lays the grid out for lastRow + 1 data rows under the title row; data
  // cells keep what they showed. Scrolls to the top and selects row 1.
  void Setup(int lastRow, TGridLayout layout);
  // Copies the buffer into the data cells (at most as many elements as the
  // grid has cells); an empty buffer leaves the grid as it was.
  void Show(const TBufArray& buffer, TGridLayout layout);

  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  int ColWidth(int col) const;
  TGridLayout Layout() const { return layout_; }
  // Rows that are title rows (always 1) and columns that are fixed (none).
  int FixedRows() const { return 1; }

  // The text of a cell; empty outside the grid or where nothing was written.
  std::string CellText(int col, int row) const;

  // What Setup asks of the view: first visible data row and the selection.
  int TopRow() const { return topRow_; }
  GridRect Selection() const { return selection_; }

  // Elements written so far (the snapshot of the buffers shown).
  std::size_t ValueCount() const { return values_.size(); }
  std::uint16_t Value(std::size_t index) const { return values_[index]; }

 private:
  std::size_t Capacity(TGridLayout layout) const;
  std::string AsciiText(int row) const;

  IGridObserver* observer_ = nullptr;
  TGridLayout layout_ = glBytes;      // shape, from Setup
  TGridLayout textLayout_ = glBytes;  // how the values were written, from Show
  bool laidOut_ = false;
  int rowCount_ = 5;
  int colCount_ = 5;
  TBufArray values_;  // elements written so far; later Shows overwrite the front
  // Data rows 1..asciiRows_ have had their ASCII cell written.
  int asciiRows_ = 0;
  // ASCII cells left from an earlier, longer buffer where a shorter one ended
  // in the middle of the row.
  std::map<int, std::string> staleAscii_;
  int topRow_ = 1;
  GridRect selection_{0, 1, 4, 1};
};

}  // namespace kestrel
