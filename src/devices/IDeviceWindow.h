#pragma once

#include <string>

#include "devices/GridModel.h"
#include "devices/PicConfig.h"

namespace kestrel {

// The three hex grids of the main window; the values equal their Tags.
enum class GridId { pGrid = 1, dGrid = 2, eGrid = 3 };

// Memory pages of PageCtl.
enum class PageId { Pg1, Pg2 };

// Configuration tabs of CfgCtrl.
enum class CfgTabId { CfgPic, CfgAvr, CfgDs9 };

// The actions whose visibility, hint and caption follow the card type.
enum class ActionId { ActOpen1, ActOpen2, ActOpen3, ActSave1, ActSave2, ActSave3, ActErase };

// Slot labels and file-name labels beside the grids.
enum class LabelId { LabProgMem, LabDataMem, LabEepMem, LabFnProgMem, LabFnDataMem, LabFnEepMem };

// One row of the Devices menu (MnuDevices). A caption of "-" is the separator
// row. A click on any row runs the window's ChgDev with the row's Tag.
struct DeviceMenuItem {
  std::string Name;     // "DEV" + code, e.g. "DEV10", "DEV0"
  std::string Caption;  // shown exactly as given (no automatic access keys)
  int Tag = 0;          // device code
  int GroupIndex = 3;
  bool RadioItem = true;
  bool Checked = false;
  bool Enabled = true;
};

// What the device code drives on the main window. The Qt main window
// implements it; tests use a recording fake. Check boxes (the Enable group and
// cbAvrFuse) are reached through IBoxes instead.
class IDeviceWindow {
 public:
  virtual ~IDeviceWindow() = default;

  // CfgPanel (the Enable group) and PageCtl as a whole.
  virtual void SetCfgPanelVisible(bool visible) = 0;
  virtual void SetPageCtlVisible(bool visible) = 0;

  // Memory pages.
  virtual void SetPageTabVisible(PageId page, bool visible) = 0;
  virtual void SetPageCaption(PageId page, const std::string& caption) = 0;
  virtual void SetActivePage(PageId page) = 0;
  virtual PageId ActivePage() const = 0;

  // Configuration tabs; the one visible tab is the one shown.
  virtual void SetCfgTabVisible(CfgTabId tab, bool visible) = 0;

  // Actions (their menu items and tool buttons follow them).
  virtual void SetActionVisible(ActionId action, bool visible) = 0;
  virtual bool ActionVisible(ActionId action) const = 0;
  virtual void SetActionHint(ActionId action, const std::string& hint) = 0;
  virtual void SetActionCaption(ActionId action, const std::string& caption) = 0;

  // Labels.
  virtual void SetLabelCaption(LabelId label, const std::string& caption) = 0;
  virtual std::string LabelCaption(LabelId label) const = 0;

  // Devices menu: remove (and destroy) every row, append one row.
  virtual void ClearDevicesMenu() = 0;
  virtual void AddDevicesMenuItem(const DeviceMenuItem& item) = 0;

  // Status pane DevPane.
  virtual void SetDevPaneCaption(const std::string& caption) = 0;
  virtual std::string DevPaneCaption() const = 0;

  // The window's cbEepMem click handler: couples the Enable boxes to
  // "EEPROM Memory" for the current card type. The settings code runs it after
  // it has set the boxes.
  virtual void EepMemClick() = 0;

  // The grids' contents live in core models owned by the window; the window's
  // views observe them. Height and row height are the views' own, in pixels.
  virtual GridModel& Grid(GridId grid) = 0;
  virtual void SetGridHeight(GridId grid, int pixels) = 0;
  virtual int GridHeight(GridId grid) const = 0;
  virtual int DefaultRowHeight(GridId grid) const = 0;  // 14 as designed

  // The controls of the two PIC configuration tabs, as one record each.
  virtual PicTabState PicTab() const = 0;
  virtual void SetPicTab(const PicTabState& state) = 0;
  virtual Ds9TabState Ds9Tab() const = 0;
  virtual void SetDs9Tab(const Ds9TabState& state) = 0;
};

// Reads (save = false) or writes (save = true) the current card type's
// settings section; implemented by the settings code of the main window.
class IDeviceSettings {
 public:
  virtual ~IDeviceSettings() = default;
  virtual void SaveLoadDevice(bool save) = 0;
};

}  // namespace kestrel
