#include "devices/TDevices.h"

#include <algorithm>

#include "devices/DeviceCatalogue.h"
#include "devices/GridText.h"

namespace kestrel {

namespace {

constexpr std::uint16_t kPicBlank = 0x3FFF;
constexpr std::uint16_t kByteBlank = 0xFF;

constexpr ActionId kOpenActions[3] = {ActionId::ActOpen1, ActionId::ActOpen2, ActionId::ActOpen3};
constexpr ActionId kSaveActions[3] = {ActionId::ActSave1, ActionId::ActSave2, ActionId::ActSave3};
constexpr LabelId kSlotLabels[3] = {LabelId::LabProgMem, LabelId::LabDataMem, LabelId::LabEepMem};
constexpr LabelId kFileLabels[3] = {LabelId::LabFnProgMem, LabelId::LabFnDataMem,
                                    LabelId::LabFnEepMem};
constexpr Box kEnableBoxes[4] = {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem};

// The last data row of a grid that shows all of a memory.
int LastRow(int elements, TGridLayout layout) { return elements / ElementsPerRow(layout) - 1; }

}  // namespace

TDevices::TDevices(IDeviceWindow& window, IBoxes& boxes, MainState& main)
    : window_(window), boxes_(boxes), main_(main) {}

void TDevices::FillBuffer(TBufArray& Buffer, int Top, std::uint16_t Value) {
  Buffer.assign(Top < 0 ? 0u : static_cast<std::size_t>(Top) + 1u, Value);
}

void TDevices::SetupGrid(GridId grid, int LastRow, TGridLayout Layout) {
  window_.Grid(grid).Setup(LastRow, Layout);
}

void TDevices::ShowBuffer(const TBufArray& Buffer, GridId grid, TGridLayout Layout) {
  window_.Grid(grid).Show(Buffer, Layout);
}

void TDevices::SetTops(const DeviceInfo& dev) {
  ProgTop = dev.ProgWords - 1;
  DataTop = dev.DataBytes - 1;
  EepTop = dev.EepBytes - 1;
}

void TDevices::SetActionTexts(const ActionId (&actions)[3], const char* const (&hints)[3]) {
  for (int slot = 0; slot < 3; ++slot) {
    if (const char* hint = hints[slot]) {
      window_.SetActionHint(actions[slot], hint);
      window_.SetActionCaption(actions[slot], std::string(hint) + "...");
    }
  }
}

void TDevices::AddDeviceItem(int Code, const std::string& Caption) {
  DeviceMenuItem item;
  item.Name = "DEV" + std::to_string(Code);
  item.Caption = Caption;
  item.Tag = Code;
  if (Code == main_.Device) {
    item.Checked = true;
    window_.SetDevPaneCaption(Caption);
  }
  window_.AddDevicesMenuItem(item);
}

void TDevices::SetupDevice() {
  const DeviceInfo* dev = FindDevice(main_.Device);

  window_.SetCfgPanelVisible(false);
  window_.SetPageCtlVisible(false);
  window_.SetPageTabVisible(PageId::Pg2, true);
  for (int slot = 1; slot < 3; ++slot) {
    window_.SetActionVisible(kOpenActions[slot], false);
    window_.SetActionVisible(kSaveActions[slot], false);
  }
  window_.SetCfgTabVisible(CfgTabId::CfgPic, false);
  window_.SetCfgTabVisible(CfgTabId::CfgAvr, false);
  window_.SetCfgTabVisible(CfgTabId::CfgDs9, false);
  for (LabelId label : kFileLabels) window_.SetLabelCaption(label, "");
  const int rowHeight = window_.DefaultRowHeight(GridId::dGrid);
  window_.SetGridHeight(GridId::dGrid, 7 * rowHeight + 4);

  window_.ClearDevicesMenu();
  for (const DeviceInfo& row : DeviceCatalogue()) AddDeviceItem(row.Code, row.MenuCaption);

  // A code outside the catalogue (a hand-edited settings file) leaves the
  // memories, tops and texts of the previous set-up alone.
  if (dev != nullptr) {
    const TFamilyInfo& family = FamilyInfo(dev->Family);
    SetTops(*dev);
    BlankWord = family.BlankWord;
    if (family.IsPic) {
      CfgWord = kPicBlank;
      FillBuffer(CfgIds, 3, kPicBlank);
      SetupGrid(GridId::pGrid, LastRow(dev->ProgWords, family.ProgLayout), family.ProgLayout);
      SetupGrid(GridId::dGrid, LastRow(dev->DataBytes, glBytes), glBytes);
      SetupGrid(GridId::eGrid, LastRow(dev->EepBytes, glBytes), glBytes);
      if (dev->Family == DeviceFamily::Pic16F84) {
        // All rows of the small data EEPROM fit without a scroll bar.
        window_.SetGridHeight(GridId::dGrid,
                              window_.Grid(GridId::dGrid).RowCount() * rowHeight + 4);
        ShowPicConfig();
      } else {
        ShowDs9Config();
      }
      FillBuffer(ProgBuf, ProgTop, family.BlankWord);
      ShowBuffer(ProgBuf, GridId::pGrid, family.ProgLayout);
      FillBuffer(DataBuf, DataTop, kByteBlank);
      ShowBuffer(DataBuf, GridId::dGrid, glBytes);
      FillBuffer(EepBuf, EepTop, kByteBlank);
      ShowBuffer(EepBuf, GridId::eGrid, glBytes);
    } else {
      SetupGrid(GridId::pGrid, LastRow(dev->ProgWords, family.ProgLayout), family.ProgLayout);
      FillBuffer(ProgBuf, ProgTop, family.BlankWord);
      ShowBuffer(ProgBuf, GridId::pGrid, family.ProgLayout);
      SetupGrid(GridId::dGrid, LastRow(dev->DataBytes, glBytes), glBytes);
      FillBuffer(DataBuf, DataTop, kByteBlank);
      ShowBuffer(DataBuf, GridId::dGrid, glBytes);
      SetupGrid(GridId::eGrid, LastRow(dev->EepBytes, glBytes), glBytes);
      FillBuffer(EepBuf, EepTop, kByteBlank);
      ShowBuffer(EepBuf, GridId::eGrid, glBytes);
    }

    window_.SetPageCaption(PageId::Pg1, dev->Pg1Caption);
    window_.SetPageCaption(PageId::Pg2, dev->Pg2Caption);
    if (family.IsPic) {
      window_.SetCfgTabVisible(family.CfgTab, true);
    } else if (dev->FuseCaption != nullptr) {
      boxes_.SetVisible(Box::cbAvrFuse, true);
      boxes_.SetCaption(Box::cbAvrFuse, dev->FuseCaption);
    } else {
      boxes_.SetVisible(Box::cbAvrFuse, false);
    }
    for (int slot = 0; slot < 3; ++slot) {
      window_.SetLabelCaption(kSlotLabels[slot], family.SlotLabels[slot]);
    }
    // Slot 1 is never hidden; slots 2 and 3 were hidden above.
    // Bounded by the three actions too, whatever the family row says.
    for (int slot = 1; slot < std::min(family.Slots, 3); ++slot) {
      window_.SetActionVisible(kOpenActions[slot], true);
      window_.SetActionVisible(kSaveActions[slot], true);
    }
    SetActionTexts(kOpenActions, family.OpenHints);
    SetActionTexts(kSaveActions, family.SaveHints);
    if (!family.IsPic) window_.SetCfgTabVisible(family.CfgTab, true);

    // Enabled before the settings are read: reading them may lock some again.
    for (Box box : kEnableBoxes) {
      boxes_.SetEnabled(box, true);
      boxes_.SetVisible(box, true);
    }
    window_.SetActionVisible(ActionId::ActErase, true);
  }

  if (settings_ != nullptr) settings_->SaveLoadDevice(false);

  window_.SetCfgPanelVisible(true);
  window_.SetPageCtlVisible(true);
  window_.SetActivePage(PageId::Pg1);
}

}  // namespace kestrel
