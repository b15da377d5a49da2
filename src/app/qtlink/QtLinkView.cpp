#include "qtlink/QtLinkView.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace kestrel {

QtLinkView::QtLinkView(LinkWidgets widgets) : w_(std::move(widgets)) {}

bool QtLinkView::LampActive() const { return w_.lampActive ? w_.lampActive() : lamp_; }

void QtLinkView::SetLampActive(bool on) {
  lamp_ = on;
  if (w_.setLampActive) w_.setLampActive(on);
}

void QtLinkView::SetConnectDown(bool down) {
  if (!w_.ButConnect) return;
  // A toggling click already changed the state; set it without a second click signal.
  const bool blocked = w_.ButConnect->blockSignals(true);
  if (w_.ButConnect->isCheckable())
    w_.ButConnect->setChecked(down);
  else
    w_.ButConnect->setDown(down);
  w_.ButConnect->blockSignals(blocked);
}

void QtLinkView::SetDeviceActionsEnabled(bool on) {
  for (QAction* a : w_.deviceActions) {
    if (a) a->setEnabled(on);
  }
}

void QtLinkView::SetPortListEnabled(bool on) {
  if (w_.cbComPort) w_.cbComPort->setEnabled(on);
}

std::string QtLinkView::SelectedPortName() const {
  if (!w_.cbComPort || w_.cbComPort->currentIndex() < 0) return {};
  return w_.cbComPort->currentText().toStdString();
}

void QtLinkView::SetQvPane(const std::string& text) {
  if (w_.QvPane) w_.QvPane->setText(QString::fromStdString(text));
}

bool QtLinkView::LoadAtConnect() const { return w_.cbLoadAtCon && w_.cbLoadAtCon->isChecked(); }

void QtLinkView::FastOpen() {
  if (w_.fastOpen) w_.fastOpen();
}

}  // namespace kestrel
