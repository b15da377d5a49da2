#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "devices/GridModel.h"
#include "devices/GridText.h"
#include "devices/TDevices.h"

namespace kestrel {
namespace {

struct GeometryCase {
  TGridLayout layout;
  int colCount;
  std::vector<int> widths;  // columns 0..colCount-1
  std::vector<std::string> titles;
};

class GridGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GridGeometry, SetupGivesColumnsWidthsAndTitles) {
  const GeometryCase& c = GetParam();
  GridModel grid;
  grid.Setup(2, c.layout);
  EXPECT_EQ(grid.RowCount(), 4);
  ASSERT_EQ(grid.ColCount(), c.colCount);
  for (int col = 0; col < c.colCount; ++col) {
    EXPECT_EQ(grid.ColWidth(col), c.widths[static_cast<std::size_t>(col)]) << "column " << col;
    EXPECT_EQ(grid.CellText(col, 0), c.titles[static_cast<std::size_t>(col)]) << "column " << col;
  }
  const bool bytes = c.layout == glBytes;
  EXPECT_EQ(grid.CellText(0, 1), "0000:");
  EXPECT_EQ(grid.CellText(0, 2), bytes ? "0010:" : "0008:");
  EXPECT_EQ(grid.CellText(0, 3), bytes ? "0020:" : "0010:");
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.Selection(), (GridRect{0, 1, c.colCount - 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridGeometry,
    ::testing::Values(
        GeometryCase{glPicWords,
                     10,
                     {40, 44, 44, 44, 44, 44, 44, 44, 44, 64},
                     {"ADR", "+0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "ASCII"}},
        GeometryCase{glAvrWords,
                     10,
                     {40, 36, 36, 36, 36, 36, 36, 36, 44, 144},
                     {"ADR", "+0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "ASCII"}},
        GeometryCase{glBytes,
                     18,
                     {40, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 26, 144},
                     {"ADR", "+0", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "+9", "+A", "+B",
                      "+C", "+D", "+E", "+F", "ASCII"}}));

TEST(GridModel, LastRowZeroGivesTitleAndOneDataRow) {
  GridModel grid;
  grid.Setup(0, glBytes);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.CellText(0, 1), "0000:");
  EXPECT_EQ(grid.CellText(0, 2), "");
}

TEST(GridModel, ValueCellsPerLayout) {
  const TBufArray buf{0x1234};
  for (auto [layout, text] :
       {std::pair{glBytes, "34"}, std::pair{glPicWords, "1234"}, std::pair{glAvrWords, "1234"}}) {
    GridModel grid;
    grid.Setup(0, layout);
    grid.Show(buf, layout);
    EXPECT_EQ(grid.CellText(1, 1), text);
  }
  GridModel pic;
  pic.Setup(0, glPicWords);
  pic.Show(TBufArray{0xFFFF, 0x0000, 0xC000}, glPicWords);
  EXPECT_EQ(pic.CellText(1, 1), "FFFF");  // no 14-bit mask
  EXPECT_EQ(pic.CellText(2, 1), "0000");
  EXPECT_EQ(pic.CellText(3, 1), "C000");
}

TEST(GridModel, AsciiTextPerLayout) {
  struct Case {
    TGridLayout layout;
    std::string ascii;
  };
  for (const Case& c : {Case{glPicWords, "BBBBBBBB"}, Case{glAvrWords, "ABABABABABABABAB"},
                        Case{glBytes, "BBBBBBBBBBBBBBBB"}}) {
    GridModel grid;
    grid.Setup(0, c.layout);
    grid.Show(TBufArray(static_cast<std::size_t>(ElementsPerRow(c.layout)), 0x4142), c.layout);
    EXPECT_EQ(grid.CellText(grid.ColCount() - 1, 1), c.ascii);
  }
}

TEST(GridModel, AsciiOfSixteenBytes) {
  TBufArray buf;
  for (std::uint16_t b = 0x30; b <= 0x3F; ++b) buf.push_back(b);
  GridModel grid;
  grid.Setup(1, glBytes);
  grid.Show(buf, glBytes);
  EXPECT_EQ(grid.CellText(17, 1), "0123456789:;<=>?");
  grid.Show(TBufArray{0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0xFF, 0x20, 0x1F, 0x30, 0x30, 0x30, 0x30, 0x30,
                      0x30, 0x30, 0x30},
            glBytes);
  EXPECT_EQ(grid.CellText(17, 1), "|..... .00000000");
}

TEST(PrintableChar, BlankToBarOnly) {
  EXPECT_EQ(PrintableChar(31), '.');
  EXPECT_EQ(PrintableChar(32), ' ');
  EXPECT_EQ(PrintableChar(124), '|');
  for (int ch : {0, 125, 126, 127, 128, 200, 255}) {
    EXPECT_EQ(PrintableChar(static_cast<std::uint8_t>(ch)), '.') << ch;
  }
}

TEST(GridModel, PartialLastRowHasNoAsciiAndKeepsOldCells) {
  GridModel grid;
  grid.Setup(1, glBytes);
  grid.Show(TBufArray(32, 0x41), glBytes);
  grid.Show(TBufArray(20, 0x42), glBytes);
  EXPECT_EQ(grid.CellText(17, 1), std::string(16, 'B'));
  EXPECT_EQ(grid.CellText(4, 2), "42");
  EXPECT_EQ(grid.CellText(5, 2), "41");                   // behind the last element
  EXPECT_EQ(grid.CellText(17, 2), std::string(16, 'A'));  // the old ASCII text

  GridModel fresh;
  fresh.Setup(1, glBytes);
  fresh.Show(TBufArray(20, 0x42), glBytes);
  EXPECT_EQ(fresh.CellText(4, 2), "42");
  EXPECT_EQ(fresh.CellText(5, 2), "");
  EXPECT_EQ(fresh.CellText(17, 2), "");
}

TEST(GridModel, EmptyBufferLeavesGridAsItWas) {
  GridModel grid;
  grid.Setup(0, glPicWords);
  grid.Show(TBufArray(8, 0x3FFF), glPicWords);
  grid.Show(TBufArray{}, glPicWords);
  EXPECT_EQ(grid.CellText(1, 1), "3FFF");
  EXPECT_EQ(grid.CellText(9, 1), "........");
}

TEST(GridModel, SetupKeepsDataCells) {
  GridModel grid;
  grid.Setup(3, glBytes);
  grid.Show(TBufArray(64, 0x55), glBytes);
  grid.Setup(3, glBytes);
  EXPECT_EQ(grid.CellText(16, 4), "55");
  EXPECT_EQ(grid.CellText(17, 4), std::string(16, 'U'));
}

TEST(GridModel, LargestEepromFillsAllRows) {
  GridModel grid;
  grid.Setup(2047, glBytes);
  grid.Show(TBufArray(32768, 0xFF), glBytes);
  EXPECT_EQ(grid.RowCount(), 2049);
  EXPECT_EQ(grid.CellText(0, 2048), "7FF0:");
  EXPECT_EQ(grid.CellText(16, 2048), "FF");
  EXPECT_EQ(grid.CellText(17, 2048), std::string(16, '.'));
  EXPECT_EQ(grid.ValueCount(), 32768u);
}

TEST(GridModel, BufferLongerThanGridIsCutAtTheLastCell) {
  GridModel grid;
  grid.Setup(1, glPicWords);
  TBufArray buf(100);
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<std::uint16_t>(i);
  grid.Show(buf, glPicWords);
  EXPECT_EQ(grid.ValueCount(), 16u);
  EXPECT_EQ(grid.CellText(8, 2), "000F");
  EXPECT_EQ(grid.CellText(1, 3), "");
}

TEST(GridModel, NothingOutsideTheGrid) {
  GridModel grid;
  grid.Setup(0, glBytes);
  grid.Show(TBufArray(16, 0x30), glBytes);
  EXPECT_EQ(grid.CellText(18, 1), "");
  EXPECT_EQ(grid.CellText(-1, 1), "");
  EXPECT_EQ(grid.CellText(1, 2), "");
  EXPECT_EQ(grid.CellText(1, -1), "");
}

TEST(GridModel, ShrinkingDropsRowsThatNoLongerExist) {
  GridModel grid;
  grid.Setup(3, glBytes);
  grid.Show(TBufArray(64, 0x31), glBytes);
  grid.Setup(0, glBytes);
  grid.Setup(3, glBytes);
  EXPECT_EQ(grid.CellText(1, 1), "31");
  EXPECT_EQ(grid.CellText(1, 2), "");
  EXPECT_EQ(grid.CellText(17, 2), "");
}

// The grid as the cell-by-cell algorithm writes it: a text per cell. Rows
// removed by a smaller layout lose their cells.
class ReferenceGrid {
 public:
  explicit ReferenceGrid(TGridLayout layout) : layout_(layout) {}
  void Setup(int lastRow) {
    rows_ = lastRow + 2;
    std::erase_if(cells_, [&](const auto& cell) { return cell.first.second >= rows_; });
  }
  void Show(const TBufArray& buffer) {
    const int perRow = ElementsPerRow(layout_);
    std::string ascii;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      const int c = static_cast<int>(i) % perRow + 1;
      const int r = static_cast<int>(i) / perRow + 1;
      if (r >= rows_) break;
      cells_[{c, r}] = GridValueText(layout_, buffer[i]);
      AppendAscii(layout_, buffer[i], ascii);
      if (c == perRow) {
        cells_[{perRow + 1, r}] = ascii;
        ascii.clear();
      }
    }
  }
  std::string Cell(int c, int r) const {
    const auto it = cells_.find({c, r});
    return it == cells_.end() ? std::string() : it->second;
  }

 private:
  TGridLayout layout_;
  int rows_ = 0;
  std::map<std::pair<int, int>, std::string> cells_;
};

TEST(GridModel, AgreesWithCellByCellWritingOverManyShows) {
  std::mt19937 random(12345);
  for (TGridLayout layout : {glBytes, glPicWords, glAvrWords}) {
    GridModel grid;
    ReferenceGrid reference(layout);
    const int perRow = ElementsPerRow(layout);
    for (int step = 0; step < 400; ++step) {
      if (step % 7 == 0) {
        const int lastRow = static_cast<int>(random() % 6);
        grid.Setup(lastRow, layout);
        reference.Setup(lastRow);
      } else {
        TBufArray buf(random() % static_cast<unsigned>(perRow * 7));
        for (auto& e : buf) e = static_cast<std::uint16_t>(0x2000 + random() % 0x6000);
        grid.Show(buf, layout);
        reference.Show(buf);
      }
      for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c < grid.ColCount(); ++c) {
          ASSERT_EQ(grid.CellText(c, r), reference.Cell(c, r))
              << "layout " << int(layout) << " step " << step << " cell " << c << "," << r;
        }
      }
    }
  }
}

class RecordingObserver : public IGridObserver {
 public:
  void GridAboutToBeLaidOut() override { calls.push_back("about"); }
  void GridLaidOut() override { calls.push_back("laidOut"); }
  void CellsChanged(int first, int last) override {
    calls.push_back("cells " + std::to_string(first) + "-" + std::to_string(last));
  }
  std::vector<std::string> calls;
};

TEST(GridModel, TellsItsObserver) {
  GridModel grid;
  RecordingObserver observer;
  grid.SetObserver(&observer);
  grid.Setup(3, glBytes);
  grid.Show(TBufArray(40, 0), glBytes);
  grid.Show(TBufArray{}, glBytes);
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"about", "laidOut", "cells 1-3"}));
}

TEST(FillBuffer, LengthIsTopPlusOne) {
  TBufArray buf{1, 2, 3, 4, 5, 6};
  TDevices::FillBuffer(buf, 3, 0xABCD);
  EXPECT_EQ(buf, (TBufArray{0xABCD, 0xABCD, 0xABCD, 0xABCD}));
  TDevices::FillBuffer(buf, -1, 7);
  EXPECT_TRUE(buf.empty());
  TDevices::FillBuffer(buf, -100, 7);
  EXPECT_TRUE(buf.empty());
}

}  // namespace
}  // namespace kestrel
