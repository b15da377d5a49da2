#pragma once

#include <QDialog>

#include "devices/Types.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kestrel {

// The small tool window in which operations run. The core drives it through
// its adapter (ActionsProgressWindow).
class ActionsWindow : public QDialog {
  Q_OBJECT
 public:
  // main is the window it centres on when shown.
  explicit ActionsWindow(QWidget* main = nullptr);

  QWidget* MainWindow() const { return main_; }

  QFrame* Panel2;
  QLabel* Lab1;
  QProgressBar* ProgBar;
  QFrame* Panel1;
  QPushButton* ButCancel;
  TActionKind ActionKind = akNone;

 private:
  QWidget* main_;
};

}  // namespace kestrel
