#include "progress/ActionsView.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "operations/TActions.h"
#include "progress/ActionsWindow.h"
#include "qtplatform/CentreOn.h"
#include "qtplatform/QtTimer.h"

namespace kestrel {

void ActionsView::SetCaption(const std::string& caption) {
  w_.setWindowTitle(QString::fromStdString(caption));
}

void ActionsView::CentreOnMain() {
  if (w_.MainWindow() == nullptr) return;
  // Centred before it is shown: with its platform window made, its frame
  // counts as it will once shown.
  w_.winId();
  CentreOn(w_, *w_.MainWindow());
}

void ActionsView::SetLabelText(const std::string& text) {
  w_.Lab1->setText(QString::fromStdString(text));
}

void ActionsView::SetLabelVisible(bool visible) { w_.Lab1->setVisible(visible); }

void ActionsView::SetBarTotalParts(int total) {
  // A pass over one element has a last index of 0; the bar needs a range.
  w_.ProgBar->setMaximum(total > 0 ? total : 1);
}

void ActionsView::SetBarPartsComplete(int done) {
  w_.ProgBar->setValue(std::clamp(done, w_.ProgBar->minimum(), w_.ProgBar->maximum()));
}

void ActionsView::SetBarVisible(bool visible) { w_.ProgBar->setVisible(visible); }

void ActionsView::SetBarShowPercent(bool on) { w_.ProgBar->setTextVisible(on); }

void ActionsView::SetBarTop(int top) { w_.ProgBar->move(w_.ProgBar->x(), top); }

void ActionsView::SetCancelEnabled(bool enabled) { w_.ButCancel->setEnabled(enabled); }

bool ActionsView::CancelEnabled() const { return w_.ButCancel->isEnabled(); }

void ActionsView::ShowModal() {
  // exec() blocks the other windows and returns after done().
  w_.exec();
}

void ActionsView::EndModal() { w_.done(QDialog::Accepted); }

void ActionsView::ShowModeless() {
  w_.setModal(false);
  w_.show();
}

void ActionsView::Hide() { w_.hide(); }

bool ActionsView::Visible() const { return w_.isVisible(); }

void ConnectActions(ActionsWindow& window, TActions& actions) {
  QObject::connect(window.ButCancel, &QPushButton::clicked, &window,
                   [&actions] { actions.ButCancelClick(); });
  QObject::connect(&window, &ActionsWindow::CancelAsked, &window,
                   [&actions] { actions.ButCancelClick(); });
  window.Timer1->SetCallback([&actions] { actions.Startup(); });
}

}  // namespace kestrel
