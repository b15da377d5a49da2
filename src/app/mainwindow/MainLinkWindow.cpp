#include "mainwindow/MainLinkWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "config/TConfig.h"
#include "mainwindow/Led.h"
#include "mainwindow/TMain.h"

namespace kestrel {

bool MainLinkWindow::LampActive() const { return main_.Led1->Lit(); }

void MainLinkWindow::SetLampActive(bool on) { main_.Led1->SetLit(on); }

void MainLinkWindow::SetConnectDown(bool down) {
  // A toggling click already changed the state; set it without a second click signal.
  QToolButton* button = main_.ButConnect;
  const bool blocked = button->blockSignals(true);
  button->setChecked(down);
  button->blockSignals(blocked);
}

void MainLinkWindow::SetDeviceActionsEnabled(bool on) {
  for (QAction* a :
       {main_.ActRead, main_.ActProg, main_.ActErase, main_.ActVerify, main_.ActBlankChk}) {
    a->setEnabled(on);
  }
}

void MainLinkWindow::SetPortListEnabled(bool on) { config_.cbComPort->setEnabled(on); }

std::string MainLinkWindow::SelectedPortName() const {
  if (config_.cbComPort->currentIndex() < 0) return {};
  return config_.cbComPort->currentText().toStdString();
}

void MainLinkWindow::SetQvPane(const std::string& text) {
  main_.QvPane->setText(QString::fromStdString(text));
}

bool MainLinkWindow::LoadAtConnect() const { return config_.cbLoadAtCon->isChecked(); }

void MainLinkWindow::FastOpen() { main_.FastOpen->trigger(); }

}  // namespace kestrel
