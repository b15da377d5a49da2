#include "mainwindow/GridTableModel.h"

#include <algorithm>

namespace kestrel {

GridTableModel::GridTableModel(GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  grid_.SetObserver(this);
}

GridTableModel::~GridTableModel() { grid_.SetObserver(nullptr); }

int GridTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) {
    return 0;
  }
  return std::max(0, grid_.RowCount() - grid_.FixedRows());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) {
    return {};
  }
  return QString::fromStdString(grid_.CellText(index.column(), index.row() + grid_.FixedRows()));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  return QString::fromStdString(grid_.CellText(section, 0));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  // A view only: cells are selectable, never editable.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridTableModel::GridAboutToBeLaidOut() {
  if (!resetting_) {
    resetting_ = true;
    beginResetModel();
  }
}

void GridTableModel::GridLaidOut() {
  if (resetting_) {
    resetting_ = false;
    endResetModel();
  }
  emit LaidOut();
}

void GridTableModel::CellsChanged(int firstRow, int lastRow) {
  const int fixed = grid_.FixedRows();
  const int rows = rowCount();
  const int first = std::max(firstRow - fixed, 0);
  const int last = std::min(lastRow - fixed, rows - 1);
  if (rows == 0 || columnCount() == 0 || first > last) {
    return;
  }
  emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole});
}

}  // namespace kestrel
