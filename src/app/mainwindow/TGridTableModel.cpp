#include "mainwindow/TGridTableModel.h"

#include <algorithm>

namespace kestrel {

TGridTableModel::TGridTableModel(TGridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  grid_.SetObserver(this);
}

TGridTableModel::~TGridTableModel() { grid_.SetObserver(nullptr); }

int TGridTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) {
    return 0;
  }
  return std::max(0, grid_.RowCount() - grid_.FixedRows());
}

int TGridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant TGridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) {
    return {};
  }
  return QString::fromStdString(grid_.CellText(index.column(), index.row() + grid_.FixedRows()));
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  return QString::fromStdString(grid_.CellText(section, 0));
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex& index) const {
  // A view only: cells are selectable, never editable.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TGridTableModel::GridAboutToBeLaidOut() {
  if (!resetting_) {
    resetting_ = true;
    beginResetModel();
  }
}

void TGridTableModel::GridLaidOut() {
  if (resetting_) {
    resetting_ = false;
    endResetModel();
  }
  emit LaidOut();
}

void TGridTableModel::CellsChanged(int firstRow, int lastRow) {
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
