#pragma once

#include <QDialog>

#include "link/IProgressWindow.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kestrel {

// The small tool window in which operations run. With ActionKind akNone it is
// a bare progress window: shown modeless, Abort disabled, no step label, the
// bar at 0 with its percentage, driven by the caller.
class ActionsWindow : public QDialog, public IProgressWindow {
  Q_OBJECT
 public:
  // main is the window it centres on when shown.
  explicit ActionsWindow(QWidget* main = nullptr);

  void SetCaption(const std::string& caption) override;
  void SetActionKind(TActionKind kind) override { ActionKind = kind; }
  void Show() override;
  void Hide() override { hide(); }
  bool Visible() const override { return isVisible(); }
  void SetTotalParts(int total) override;
  void SetPartsComplete(int done) override;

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
