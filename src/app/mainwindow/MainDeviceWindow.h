#pragma once

#include "devices/IDeviceWindow.h"
#include "state/Boxes.h"

class QLabel;
class QWidget;

namespace kestrel {

class TMain;
class HexGrid;

// The main window's adapter: what the core drives on the main window, done on
// TMain's widgets. Every window binds to the core this way: one adapter in the
// window's folder implements the core's interface over the widgets, and the
// composition root hands it to the core objects it builds after the window.
class MainDeviceWindow : public IDeviceWindow {
 public:
  // boxes: the live check boxes, which the cbEepMem coupling changes.
  MainDeviceWindow(TMain& main, IBoxes& boxes) : main_(main), boxes_(boxes) {}

  void SetCfgPanelVisible(bool visible) override;
  void SetPageCtlVisible(bool visible) override;

  void SetPageTabVisible(PageId page, bool visible) override;
  void SetPageCaption(PageId page, const std::string& caption) override;
  void SetActivePage(PageId page) override;
  PageId ActivePage() const override;

  void SetCfgTabVisible(CfgTabId tab, bool visible) override;

  void SetActionVisible(ActionId action, bool visible) override;
  bool ActionVisible(ActionId action) const override;
  void SetActionHint(ActionId action, const std::string& hint) override;
  void SetActionCaption(ActionId action, const std::string& caption) override;

  void SetLabelCaption(LabelId label, const std::string& caption) override;
  std::string LabelCaption(LabelId label) const override;

  void ClearDevicesMenu() override;
  void AddDevicesMenuItem(const DeviceMenuItem& item) override;

  void SetDevPaneCaption(const std::string& caption) override;
  std::string DevPaneCaption() const override;
  void EepMemClick() override;

  GridModel& Grid(GridId grid) override;
  void SetGridHeight(GridId grid, int pixels) override;
  int GridHeight(GridId grid) const override;
  int DefaultRowHeight(GridId grid) const override;

  PicTabState PicTab() const override;
  void SetPicTab(const PicTabState& state) override;
  Ds9TabState Ds9Tab() const override;
  void SetDs9Tab(const Ds9TabState& state) override;

 private:
  QWidget* Page(PageId page) const;
  QWidget* CfgTab(CfgTabId tab) const;
  QLabel* Label(LabelId label) const;
  HexGrid* View(GridId grid) const;

  TMain& main_;
  IBoxes& boxes_;
};

}  // namespace kestrel
