#pragma once

#include <QColor>
#include <QFont>
#include <QTableView>

#include "devices/GridModel.h"
#include "mainwindow/GridTableModel.h"

class QMenu;

namespace kestrel {

// Fill and text colour of one grid cell.
struct CellColors {
  QColor Fill;
  QColor Text;
};

// Selected row first, then the title row, then the grid's own background.
CellColors GridCellColors(bool selected, bool fixed, const QColor& background);

// The font of every grid cell (Courier New 9 point, or the platform's
// monospace face where that is missing).
QFont GridCellFont();

// A hex-dump grid: owns its core grid and the Qt model over it; paints only
// the cells in view, each as GridDrawCell asks (colours, font, no margin).
class HexGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr int DefaultRowHeight = 14;

  HexGrid(const QColor& background, bool fixedLines, QWidget* parent = nullptr);
  ~HexGrid() override;

  GridModel& Core() { return core_; }
  GridTableModel& Model() { return *model_; }

  QColor Background() const { return background_; }
  bool FixedLines() const { return fixedLines_; }
  void SetPopupMenu(QMenu* menu) { popup_ = menu; }
  QMenu* PopupMenu() const { return popup_; }

  // Grid row numbers as the core counts them (title row = 0).
  int TopRow() const;
  int SelectedRow() const;

 signals:
  // Before the popup menu opens at the mouse.
  void ContextPopup();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(
      const QModelIndex& index, const QEvent* event = nullptr) const override;

 private:
  void ApplyLayout();

  QColor background_;
  bool fixedLines_;
  GridModel core_;
  GridTableModel* model_;
  QMenu* popup_ = nullptr;
};

}  // namespace kestrel
