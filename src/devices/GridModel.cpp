#include "devices/GridModel.h"

#include <algorithm>

#include "devices/GridText.h"

namespace kestrel {

namespace {
// Far beyond any memory of the catalogue; keeps row arithmetic in range.
constexpr int kMaxLastRow = 1 << 20;
}  // namespace

GridModel::GridModel() = default;

std::size_t GridModel::Capacity(TGridLayout layout) const {
  const auto rows = static_cast<std::size_t>(rowCount_ - 1);
  return std::min(rows * static_cast<std::size_t>(ElementsPerRow(layout)), MaxValues);
}

int GridModel::ColWidth(int col) const {
  if (col < 0 || col >= colCount_) return 0;
  return laidOut_ ? GridColWidth(layout_, col, DefaultColWidth) : DefaultColWidth;
}

void GridModel::Setup(int lastRow, TGridLayout layout) {
  lastRow = std::clamp(lastRow, -1, kMaxLastRow);
  if (observer_) observer_->GridAboutToBeLaidOut();
  laidOut_ = true;
  layout_ = layout;
  rowCount_ = lastRow + 2;
  colCount_ = GridColCount(layout);
  // Rows that no longer exist lose their cells; the others keep their text.
  const std::size_t cap = Capacity(textLayout_);
  if (values_.size() > cap) values_.resize(cap);
  asciiRows_ = std::min(asciiRows_, rowCount_ - 1);
  staleAscii_.erase(staleAscii_.upper_bound(asciiRows_), staleAscii_.end());
  topRow_ = 1;
  selection_ = GridRect{0, 1, colCount_ - 1, 1};
  if (observer_) observer_->GridLaidOut();
}

void GridModel::Show(const TBufArray& buffer, TGridLayout layout) {
  // Elements beyond the grid's cells have nowhere to go; with none to copy
  // (an empty buffer or a grid without data rows) the grid stays as it was.
  const std::size_t n = std::min(buffer.size(), Capacity(layout));
  if (n == 0) return;
  if (layout != textLayout_) {
    // Text written in another layout cannot be read back in this one.
    values_.clear();
    asciiRows_ = 0;
    staleAscii_.clear();
    textLayout_ = layout;
  }
  const auto perRow = static_cast<std::size_t>(ElementsPerRow(layout));
  const int fullRows = static_cast<int>(n / perRow);
  const bool partial = n % perRow != 0;
  const int lastRow = fullRows + (partial ? 1 : 0);
  // The partial last row gets no ASCII cell: an earlier one stays as it was.
  if (partial && lastRow <= asciiRows_ && !staleAscii_.contains(lastRow)) {
    staleAscii_.emplace(lastRow, AsciiText(lastRow));
  }
  staleAscii_.erase(staleAscii_.begin(), staleAscii_.upper_bound(fullRows));
  if (values_.size() < n) values_.resize(n);
  std::copy_n(buffer.begin(), n, values_.begin());
  asciiRows_ = std::max(asciiRows_, fullRows);
  if (observer_) observer_->CellsChanged(1, lastRow);
}

std::string GridModel::AsciiText(int row) const {
  const auto perRow = static_cast<std::size_t>(ElementsPerRow(textLayout_));
  const std::size_t first = static_cast<std::size_t>(row - 1) * perRow;
  std::string text;
  text.reserve(16);
  for (std::size_t i = first; i < first + perRow && i < values_.size(); ++i) {
    AppendAscii(textLayout_, values_[i], text);
  }
  return text;
}

std::string GridModel::CellText(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_ || !laidOut_) return {};
  if (row == 0) return GridColTitle(layout_, col);
  if (col == 0) return GridRowTitle(layout_, row);
  const int perRow = ElementsPerRow(textLayout_);
  if (col <= perRow) {
    const std::size_t i = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(perRow) +
                          static_cast<std::size_t>(col - 1);
    return i < values_.size() ? GridValueText(textLayout_, values_[i]) : std::string();
  }
  if (col == perRow + 1 && row <= asciiRows_) {
    const auto stale = staleAscii_.find(row);
    return stale != staleAscii_.end() ? stale->second : AsciiText(row);
  }
  return {};
}

}  // namespace kestrel
