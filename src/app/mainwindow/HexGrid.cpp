#include "mainwindow/HexGrid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "mainwindow/Glyphs.h"
#include "mainwindow/WindowFonts.h"

namespace kestrel {

namespace {

void DrawCellText(QPainter* painter, const QRect& rect, const QString& text, const CellColors& c) {
  painter->save();
  painter->fillRect(rect, c.Fill);
  painter->setFont(GridCellFont());
  painter->setPen(c.Text);
  painter->setClipRect(rect);
  // Left edge on the cell's, top one pixel above it, no margin.
  const QRect textRect(rect.left(), rect.top() - 1, rect.width() + 200, rect.height() + 1);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter->restore();
}

class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(const HexGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    DrawCellText(painter, option.rect, index.data().toString(),
                 GridCellColors(selected, false, grid_.Background()));
  }

 private:
  const HexGrid& grid_;
};

// The title row: drawn like every other cell, in the fixed colours.
class TitleHeader : public QHeaderView {
 public:
  TitleHeader(const HexGrid& grid, QWidget* parent)
      : QHeaderView(Qt::Horizontal, parent), grid_(grid) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) {
      return;
    }
    const QString text = model() != nullptr
                             ? model()->headerData(logicalIndex, Qt::Horizontal).toString()
                             : QString();
    DrawCellText(painter, rect, text, GridCellColors(false, true, grid_.Background()));
    if (grid_.FixedLines()) {
      painter->save();
      painter->setPen(QColor(128, 128, 128));
      painter->drawLine(rect.topRight(), rect.bottomRight());
      painter->drawLine(rect.bottomLeft(), rect.bottomRight());
      painter->restore();
    }
  }

 private:
  const HexGrid& grid_;
};

}  // namespace

CellColors GridCellColors(bool selected, bool fixed, const QColor& background) {
  if (selected) {
    return {BgrColor(0x00880000), BgrColor(0x00FFFFFF)};
  }
  if (fixed) {
    return {BgrColor(0x00E0C0C0), Qt::black};
  }
  return {background, Qt::black};
}

QFont GridCellFont() { return MonoFont(9); }

HexGrid::HexGrid(const QColor& background, bool fixedLines, QWidget* parent)
    : QTableView(parent),
      background_(background),
      fixedLines_(fixedLines),
      model_(new GridTableModel(core_, this)) {
  setHorizontalHeader(new TitleHeader(*this, this));
  setModel(model_);
  setItemDelegate(new CellDelegate(*this, this));

  QHeaderView* top = horizontalHeader();
  top->setMinimumSectionSize(1);
  top->setDefaultSectionSize(GridModel::DefaultColWidth);
  top->setSectionResizeMode(QHeaderView::Fixed);
  top->setSectionsClickable(false);
  top->setHighlightSections(false);
  top->setFixedHeight(DefaultRowHeight);

  QHeaderView* side = verticalHeader();
  side->hide();
  side->setMinimumSectionSize(1);
  side->setDefaultSectionSize(DefaultRowHeight);
  side->setSectionResizeMode(QHeaderView::Fixed);

  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  verticalScrollBar()->setTracking(true);
  setAutoScroll(false);

  QPalette pal = palette();
  pal.setColor(QPalette::Base, background_);
  setPalette(pal);

  connect(model_, &GridTableModel::LaidOut, this, &HexGrid::ApplyLayout);
  ApplyLayout();
}

HexGrid::~HexGrid() {
  // The view and the Qt model go before the core grid they read.
  setModel(nullptr);
  delete model_;
  model_ = nullptr;
}

void HexGrid::ApplyLayout() {
  for (int c = 0; c < core_.ColCount(); ++c) {
    setColumnWidth(c, core_.ColWidth(c));
  }
  const int fixed = core_.FixedRows();
  const GridRect sel = core_.Selection();
  if (model_->rowCount() > 0) {
    const int topRow = std::max(core_.TopRow() - fixed, 0);
    scrollTo(model_->index(std::min(topRow, model_->rowCount() - 1), 0),
             QAbstractItemView::PositionAtTop);
    const int selRow = sel.Top - fixed;
    if (selRow >= 0 && selRow < model_->rowCount()) {
      selectRow(selRow);
    }
  }
}

int HexGrid::TopRow() const {
  return rowAt(0) < 0 ? core_.FixedRows() : rowAt(0) + core_.FixedRows();
}

int HexGrid::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row() + core_.FixedRows();
}

QItemSelectionModel::SelectionFlags HexGrid::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
  // A grid always has its one selected row: Ctrl with a click or the space
  // bar moves the selection like a plain click instead of clearing it.
  QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
  if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
    flags = index.isValid() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                            : QItemSelectionModel::NoUpdate;
  }
  return flags;
}

void HexGrid::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextPopup();
  if (popup_ != nullptr) {
    popup_->exec(event->globalPos());
  }
  event->accept();
}

}  // namespace kestrel
