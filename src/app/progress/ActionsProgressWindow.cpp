#include "progress/ActionsProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "progress/ActionsWindow.h"
#include "qtplatform/CentreOn.h"

namespace kestrel {

void ActionsProgressWindow::SetCaption(const std::string& caption) {
  w_.setWindowTitle(QString::fromStdString(caption));
}

void ActionsProgressWindow::SetActionKind(TActionKind kind) { w_.ActionKind = kind; }

void ActionsProgressWindow::Show() {
  if (w_.MainWindow() != nullptr) CentreOn(w_, *w_.MainWindow());
  if (w_.ActionKind == akNone) {
    w_.ButCancel->setEnabled(false);
    w_.Lab1->hide();
    w_.ProgBar->move(8, 26);
    w_.ProgBar->setValue(0);
    w_.ProgBar->setTextVisible(true);
    w_.ProgBar->show();
  }
  w_.setModal(false);
  w_.show();
}

void ActionsProgressWindow::Hide() { w_.hide(); }

bool ActionsProgressWindow::Visible() const { return w_.isVisible(); }

void ActionsProgressWindow::SetTotalParts(int total) {
  w_.ProgBar->setMaximum(total > 0 ? total : 1);
}

void ActionsProgressWindow::SetPartsComplete(int done) {
  w_.ProgBar->setValue(std::clamp(done, w_.ProgBar->minimum(), w_.ProgBar->maximum()));
}

}  // namespace kestrel
