#pragma once

#include <QAbstractTableModel>

#include "devices/GridModel.h"

namespace kestrel {

// The Qt face of one core grid: the title row is the horizontal header, the
// data rows are the model's rows. Text is asked of the core grid on demand,
// so nothing is copied per cell.
class GridTableModel : public QAbstractTableModel, public IGridObserver {
  Q_OBJECT

 public:
  explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);
  ~GridTableModel() override;

  GridModel& Grid() { return grid_; }
  const GridModel& Grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void GridAboutToBeLaidOut() override;
  void GridLaidOut() override;
  void CellsChanged(int firstRow, int lastRow) override;

 signals:
  // After a new layout: the view applies widths, top row and selection.
  void LaidOut();

 private:
  GridModel& grid_;
  bool resetting_ = false;
};

}  // namespace kestrel
