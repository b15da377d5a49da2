#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GuiApp.h"
#include "devices/GridModel.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/TMain.h"

namespace kestrel {
namespace {

using test::Bgr;

class GridViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::GuiApp(); }
};

TBufArray Filled(std::size_t n, std::uint16_t value) { return TBufArray(n, value); }

TEST_F(GridViewTest, CellColoursGoBySelectedThenFixedThenTheGridsOwn) {
  const QColor paleYellow = Bgr(0x00DFFFFF);
  struct Case {
    bool selected;
    bool fixed;
    QColor fill;
    QColor text;
  };
  const Case cases[] = {
      {true, false, QColor(0x00, 0x00, 0x88), Qt::white},
      {true, true, QColor(0x00, 0x00, 0x88), Qt::white},
      {false, true, QColor(0xC0, 0xC0, 0xE0), Qt::black},
      {false, false, paleYellow, Qt::black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << c.fixed);
    const CellColors got = GridCellColors(c.selected, c.fixed, paleYellow);
    EXPECT_EQ(got.Fill, c.fill);
    EXPECT_EQ(got.Text, c.text);
  }
  const QFont font = GridCellFont();
  EXPECT_EQ(font.family(), "Courier New");
  EXPECT_EQ(font.pointSize(), 9);
  EXPECT_TRUE(font.fixedPitch());
}

TEST_F(GridViewTest, ModelShowsTheSnapshotOfTheCoreGrid) {
  HexGrid grid(Bgr(0x00EAFFEA), true);
  GridTableModel& model = grid.Model();
  grid.Core().Setup(3, glBytes);
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.columnCount(), 18);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "ADR");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "+0");
  EXPECT_EQ(model.headerData(16, Qt::Horizontal).toString(), "+F");
  EXPECT_EQ(model.headerData(17, Qt::Horizontal).toString(), "ASCII");
  EXPECT_EQ(model.data(model.index(3, 0)).toString(), "0030:");

  TBufArray data = Filled(64, 0xFF);
  for (int i = 0; i < 16; ++i) {
    data[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(0x30 + i);
  }
  data[16] = 0x1234;
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  grid.Core().Show(data, glBytes);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 3);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "30");
  EXPECT_EQ(model.data(model.index(0, 17)).toString(), "0123456789:;<=>?");
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "34");
  EXPECT_EQ(model.data(model.index(3, 16)).toString(), "FF");

  // A copy, not a view of the caller's buffer.
  data[0] = 0x41;
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "30");

  // A view only: cells can be selected, never edited.
  EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsSelectable);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(model.data(model.index(9, 1)).isValid());
}

TEST_F(GridViewTest, LayoutSetsWidthsTopRowAndSelection) {
  HexGrid grid(Bgr(0x00DFFFFF), false);
  grid.resize(470, 214);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  struct Case {
    TGridLayout layout;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {glPicWords, {40, 44, 44, 44, 44, 44, 44, 44, 44, 64}},
      {glAvrWords, {40, 36, 36, 36, 36, 36, 36, 36, 44, 144}},
      {glBytes, {40, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 26, 144}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    grid.Core().Setup(127, c.layout);
    ASSERT_EQ(grid.model()->columnCount(), static_cast<int>(c.widths.size()));
    for (std::size_t col = 0; col < c.widths.size(); ++col) {
      EXPECT_EQ(grid.columnWidth(static_cast<int>(col)), c.widths[col]) << col;
    }
    EXPECT_EQ(grid.rowHeight(0), 14);
    EXPECT_EQ(grid.horizontalHeader()->height(), 14);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.SelectedRow(), 1);
    // Scrolled away, a new layout brings the view back to the top.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_GT(grid.TopRow(), 1);
  }
  grid.Core().Setup(127, glBytes);
  EXPECT_EQ(grid.TopRow(), 1);

  EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(grid.verticalScrollBar()->hasTracking());
  EXPECT_FALSE(grid.showGrid());
  EXPECT_TRUE(grid.verticalHeader()->isHidden());
  // A click anywhere selects the whole row.
  const QRect cell = grid.visualRect(grid.model()->index(3, 5));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(grid.SelectedRow(), 4);
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 18);
  // One row stays selected whatever the modifiers: a grid always has one.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  EXPECT_EQ(grid.SelectedRow(), 4);
  grid.setFocus();
  QTest::keyClick(grid.viewport(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(grid.SelectedRow(), 4);
  const QRect below = grid.visualRect(grid.model()->index(7, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, below.center());
  EXPECT_EQ(grid.SelectedRow(), 8);
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 18);
}

// The colour of a cell's background, sampled right of its text.
QColor CellFill(const QImage& img, const QRect& cell) {
  return img.pixelColor(cell.right() - 1, cell.center().y());
}

bool HasPixel(const QImage& img, const QRect& area, const QColor& color) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
          std::abs(c.blue() - color.blue()) < 40) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(GridViewTest, CellsArePaintedInTheirKindsColours) {
  struct Case {
    const char* name;
    unsigned background;
  };
  for (const Case& c :
       {Case{"pGrid", 0x00DFFFFF}, Case{"dGrid", 0x00EAFFEA}, Case{"eGrid", 0x00E1EFFF}}) {
    SCOPED_TRACE(c.name);
    HexGrid grid(Bgr(c.background), true);
    grid.resize(470, 214);
    grid.Core().Setup(3, glPicWords);
    grid.Core().Show(Filled(32, 0x3FFF), glPicWords);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    const QImage img = grid.grab().toImage();
    const QPoint view = grid.viewport()->pos();
    const QRect selected = grid.visualRect(grid.model()->index(0, 1)).translated(view);
    const QRect plain = grid.visualRect(grid.model()->index(2, 1)).translated(view);
    const QRect address = grid.visualRect(grid.model()->index(0, 0)).translated(view);
    QHeaderView* header = grid.horizontalHeader();
    const QRect title =
        QRect(header->sectionViewportPosition(1), 0, header->sectionSize(1), header->height())
            .translated(header->pos());

    EXPECT_EQ(CellFill(img, selected), QColor(0x00, 0x00, 0x88));
    EXPECT_EQ(CellFill(img, address), QColor(0x00, 0x00, 0x88)) << "address column selected too";
    EXPECT_EQ(CellFill(img, plain), Bgr(c.background));
    EXPECT_EQ(img.pixelColor(title.right() - 4, title.center().y()), QColor(0xC0, 0xC0, 0xE0));
    // Text: white on the selected row, black elsewhere.
    EXPECT_TRUE(HasPixel(img, selected.adjusted(0, 0, -14, 0), Qt::white));
    EXPECT_TRUE(HasPixel(img, plain.adjusted(0, 0, -14, 0), Qt::black));
    EXPECT_TRUE(HasPixel(img, title.adjusted(0, 0, -20, 0), Qt::black));
    // Below the last data row the grid shows its own colour.
    EXPECT_EQ(img.pixelColor(view.x() + 5, grid.height() - 4), Bgr(c.background));
  }
}

// Counts the cells a view asks for while it paints.
class CountingProxy : public QIdentityProxyModel {
 public:
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) {
      rows.insert(index.row());
      ++calls;
    }
    return QIdentityProxyModel::data(index, role);
  }
  mutable std::set<int> rows;
  mutable int calls = 0;
};

TEST_F(GridViewTest, OnlyTheCellsInViewArePainted) {
  HexGrid grid(Bgr(0x00E1EFFF), true);
  grid.resize(470, 340);
  grid.Core().Setup(2047, glBytes);
  grid.Core().Show(Filled(32768, 0xFF), glBytes);
  CountingProxy proxy;
  proxy.setSourceModel(&grid.Model());
  grid.setModel(&proxy);
  for (int c = 0; c < grid.Core().ColCount(); ++c) {
    grid.setColumnWidth(c, grid.Core().ColWidth(c));
  }
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  const int visibleRows = grid.viewport()->height() / 14 + 1;
  proxy.rows.clear();
  proxy.calls = 0;
  (void)grid.grab();
  ASSERT_FALSE(proxy.rows.empty());
  EXPECT_LE(*proxy.rows.rbegin(), visibleRows);
  EXPECT_LE(proxy.calls, (visibleRows + 1) * 18);

  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
  proxy.rows.clear();
  (void)grid.grab();
  ASSERT_FALSE(proxy.rows.empty());
  EXPECT_GE(*proxy.rows.begin(), 2048 - visibleRows - 1);
  EXPECT_EQ(*proxy.rows.rbegin(), 2047);
  EXPECT_EQ(grid.Model().data(grid.Model().index(2047, 0)).toString(), "7FF0:");
  grid.setModel(&grid.Model());
}

TEST_F(GridViewTest, AsciiColumnShowsItsSixteenCharactersInTheWindowsGrids) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  struct Case {
    HexGrid* grid;
    int lastRow;
    TGridLayout layout;
    int chars;
  };
  const Case cases[] = {
      {main.pGrid, 127, glPicWords, 8},
      {main.pGrid, 511, glAvrWords, 16},
      {main.dGrid, 31, glBytes, 16},
      {main.eGrid, 2047, glBytes, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid->objectName().toStdString() + " " + std::to_string(c.lastRow));
    main.PageCtl->setCurrentWidget(c.grid->parentWidget());
    c.grid->Core().Setup(c.lastRow, c.layout);
    QApplication::processEvents();
    const int ascii = c.grid->Core().ColCount() - 1;
    const int shown = c.grid->viewport()->width() - c.grid->columnViewportPosition(ascii);
    const QFontMetrics fm(GridCellFont());
    EXPECT_GE(shown, fm.horizontalAdvance(QString(c.chars, QLatin1Char('W'))));
    // Four hex digits fit the narrowest word column, two the byte columns.
    for (int col = 1; col < ascii; ++col) {
      const int digits = c.layout == glBytes ? 2 : 4;
      EXPECT_LE(fm.horizontalAdvance(QString(digits, QLatin1Char('F'))), c.grid->columnWidth(col));
    }
    EXPECT_LE(fm.horizontalAdvance(QStringLiteral("0000:")), c.grid->columnWidth(0));
  }
}

TEST_F(GridViewTest, RightClickAnnouncesThePopupBeforeItOpensAtTheMouse) {
  HexGrid grid(Bgr(0x00DFFFFF), false);
  grid.resize(470, 214);
  grid.Core().Setup(3, glPicWords);
  QMenu menu;
  menu.addAction(QStringLiteral("Fill buffer with $3FFF"));
  grid.SetPopupMenu(&menu);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

  bool openBeforeSignal = true;
  QObject::connect(&grid, &HexGrid::ContextPopup, &grid,
                   [&] { openBeforeSignal = menu.isVisible(); });
  QPoint shownAt;
  QTimer::singleShot(0, &menu, [&] {
    shownAt = menu.pos();
    menu.close();
  });
  const QPoint local(100, 60);
  const QPoint global = grid.viewport()->mapToGlobal(local);
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, global);
  QApplication::sendEvent(grid.viewport(), &event);
  EXPECT_FALSE(openBeforeSignal);
  EXPECT_EQ(shownAt, global);
  // The click leaves the selection alone.
  EXPECT_EQ(grid.SelectedRow(), 1);
}

}  // namespace
}  // namespace kestrel
