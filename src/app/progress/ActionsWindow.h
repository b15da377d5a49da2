#pragma once

#include <QDialog>

class QCloseEvent;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kestrel {

class QtTimer;

// The small tool window in which operations run. The core (TActions) drives
// it through its adapter (ActionsView). It never closes itself: Escape and the
// window manager's close box ask for Abort (CancelAsked) while Abort is
// enabled, and do nothing otherwise, so neither can end a running operation
// behind the core's back nor hide the firmware upload's progress.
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
  QtTimer* Timer1;

 signals:
  // Escape or the close box, with Abort enabled.
  void CancelAsked();

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* main_;
};

}  // namespace kestrel
