#include "mainwindow/MainDeviceWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>

#include "mainwindow/HexGrid.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/TMain.h"
#include "workbench/EnableBoxes.h"

namespace kestrel {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An index that is no item of the list leaves it without a selection.
void Select(QComboBox* list, int index) {
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

using IdEdits = std::array<IdEdit*, 4>;

IdEdits PicIds(const TMain& m) { return {m.eCfg0, m.eCfg1, m.eCfg2, m.eCfg3}; }
IdEdits Ds9Ids(const TMain& m) { return {m.dId0, m.dId1, m.dId2, m.dId3}; }

std::array<std::string, 4> Texts(const IdEdits& edits) {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    texts[i] = edits[i]->text().toStdString();
  }
  return texts;
}

void SetTexts(const IdEdits& edits, const std::array<std::string, 4>& texts) {
  for (std::size_t i = 0; i < edits.size(); ++i) {
    edits[i]->setText(Q(texts[i]));
  }
}

}  // namespace

QWidget* MainDeviceWindow::Page(PageId page) const {
  return page == PageId::Pg1 ? main_.Pg1 : main_.Pg2;
}

QWidget* MainDeviceWindow::CfgTab(CfgTabId tab) const {
  switch (tab) {
    case CfgTabId::CfgPic:
      return main_.CfgPic;
    case CfgTabId::CfgAvr:
      return main_.CfgAvr;
    case CfgTabId::CfgDs9:
      return main_.CfgDs9;
  }
  return main_.CfgPic;
}

QLabel* MainDeviceWindow::Label(LabelId label) const {
  switch (label) {
    case LabelId::LabProgMem:
      return main_.LabProgMem;
    case LabelId::LabDataMem:
      return main_.LabDataMem;
    case LabelId::LabEepMem:
      return main_.LabEepMem;
    case LabelId::LabFnProgMem:
      return main_.LabFnProgMem;
    case LabelId::LabFnDataMem:
      return main_.LabFnDataMem;
    case LabelId::LabFnEepMem:
      return main_.LabFnEepMem;
  }
  return main_.LabFnEepMem;
}

HexGrid* MainDeviceWindow::View(GridId grid) const {
  switch (grid) {
    case GridId::pGrid:
      return main_.pGrid;
    case GridId::dGrid:
      return main_.dGrid;
    case GridId::eGrid:
      return main_.eGrid;
  }
  return main_.pGrid;
}

void MainDeviceWindow::SetCfgPanelVisible(bool visible) { main_.CfgPanel->setVisible(visible); }

void MainDeviceWindow::SetPageCtlVisible(bool visible) { main_.PageCtl->setVisible(visible); }

void MainDeviceWindow::SetPageTabVisible(PageId page, bool visible) {
  main_.PageCtl->setTabVisible(main_.PageCtl->indexOf(Page(page)), visible);
}

void MainDeviceWindow::SetPageCaption(PageId page, const std::string& caption) {
  main_.PageCtl->setTabText(main_.PageCtl->indexOf(Page(page)), Q(caption));
}

void MainDeviceWindow::SetActivePage(PageId page) { main_.PageCtl->setCurrentWidget(Page(page)); }

PageId MainDeviceWindow::ActivePage() const {
  return main_.PageCtl->currentWidget() == main_.Pg2 ? PageId::Pg2 : PageId::Pg1;
}

void MainDeviceWindow::SetCfgTabVisible(CfgTabId tab, bool visible) {
  QTabWidget* ctl = main_.CfgCtrl;
  const int index = ctl->indexOf(CfgTab(tab));
  ctl->setTabVisible(index, visible);
  // The one visible tab is the one shown.
  if (visible) {
    ctl->setCurrentIndex(index);
  }
}

void MainDeviceWindow::SetActionVisible(ActionId action, bool visible) {
  main_.Action(action)->setVisible(visible);
}

bool MainDeviceWindow::ActionVisible(ActionId action) const {
  return main_.Action(action)->isVisible();
}

void MainDeviceWindow::SetActionHint(ActionId action, const std::string& hint) {
  QAction* a = main_.Action(action);
  a->setToolTip(Q(hint));
  a->setStatusTip(Q(hint));
}

void MainDeviceWindow::SetActionCaption(ActionId action, const std::string& caption) {
  main_.Action(action)->setText(Q(caption));
}

void MainDeviceWindow::SetLabelCaption(LabelId label, const std::string& caption) {
  Label(label)->setText(Q(caption));
}

std::string MainDeviceWindow::LabelCaption(LabelId label) const {
  return Label(label)->text().toStdString();
}

void MainDeviceWindow::ClearDevicesMenu() { main_.ClearDeviceItems(); }

void MainDeviceWindow::AddDevicesMenuItem(const DeviceMenuItem& item) {
  main_.AddDeviceItem(Q(item.Name), Q(item.Caption), item.Tag, item.Checked, item.Enabled);
}

void MainDeviceWindow::SetDevPaneCaption(const std::string& caption) {
  main_.DevPane->setText(Q(caption));
}

std::string MainDeviceWindow::DevPaneCaption() const { return main_.DevPane->text().toStdString(); }

void MainDeviceWindow::EepMemClick() { kestrel::EepMemClick(main_.State.Device, boxes_); }

GridModel& MainDeviceWindow::Grid(GridId grid) { return View(grid)->Core(); }

void MainDeviceWindow::SetGridHeight(GridId grid, int pixels) {
  HexGrid* view = View(grid);
  view->resize(view->width(), pixels);
}

int MainDeviceWindow::GridHeight(GridId grid) const { return View(grid)->height(); }

int MainDeviceWindow::DefaultRowHeight(GridId /*grid*/) const { return HexGrid::DefaultRowHeight; }

PicTabState MainDeviceWindow::PicTab() const {
  PicTabState s;
  s.ids = Texts(PicIds(main_));
  s.osc = main_.cbPOsc->currentIndex();
  s.wdt = main_.cbPWdt->isChecked();
  s.pwrte = main_.cbPpwrte->isChecked();
  s.cp = main_.cbPcp->isChecked();
  return s;
}

void MainDeviceWindow::SetPicTab(const PicTabState& state) {
  SetTexts(PicIds(main_), state.ids);
  Select(main_.cbPOsc, state.osc);
  main_.cbPWdt->setChecked(state.wdt);
  main_.cbPpwrte->setChecked(state.pwrte);
  main_.cbPcp->setChecked(state.cp);
}

Ds9TabState MainDeviceWindow::Ds9Tab() const {
  Ds9TabState s;
  s.ids = Texts(Ds9Ids(main_));
  s.fosc = main_.cbFosc->currentIndex();
  s.cp = main_.cbCp->currentIndex();
  s.wdte = main_.cbWdte->isChecked();
  s.pwrte = main_.cbPwrte->isChecked();
  s.boden = main_.cbBoden->isChecked();
  s.lvp = main_.cbLvp->isChecked();
  s.cpd = main_.cbCpd->isChecked();
  s.wrt = main_.cbWrt->isChecked();
  return s;
}

void MainDeviceWindow::SetDs9Tab(const Ds9TabState& state) {
  SetTexts(Ds9Ids(main_), state.ids);
  Select(main_.cbFosc, state.fosc);
  Select(main_.cbCp, state.cp);
  main_.cbWdte->setChecked(state.wdte);
  main_.cbPwrte->setChecked(state.pwrte);
  main_.cbBoden->setChecked(state.boden);
  main_.cbLvp->setChecked(state.lvp);
  main_.cbCpd->setChecked(state.cpd);
  main_.cbWrt->setChecked(state.wrt);
}

}  // namespace kestrel
