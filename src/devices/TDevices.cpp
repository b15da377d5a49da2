#include "devices/TDevices.h"

#include <span>

#include "devices/DeviceCatalogue.h"
#include "devices/GridText.h"

namespace kestrel {

namespace {

constexpr std::uint16_t kPicBlank = 0x3FFF;

constexpr Box kEnableBoxes[4] = {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem};

// Each buffer an area names, with its last index, in AreaBuffer order.
struct BufferMembers {
  TBufArray TDevices::*Buffer;
  std::int32_t TDevices::*Top;
};
constexpr BufferMembers kBufferMembers[3] = {{&TDevices::ProgBuf, &TDevices::ProgTop},
                                             {&TDevices::DataBuf, &TDevices::DataTop},
                                             {&TDevices::EepBuf, &TDevices::EepTop}};

const BufferMembers& MembersOf(AreaBuffer buffer) {
  return kBufferMembers[static_cast<std::size_t>(buffer)];
}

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

void TDevices::ShowArea(const MemoryArea& area) {
  window_.Grid(area.Grid).Show(Buffer(area.Buffer), area.Layout);
}

void TDevices::ShowGrid(GridId grid) {
  if (const MemoryArea* area = GridArea(Device(), grid)) ShowArea(*area);
}

TBufArray& TDevices::Buffer(AreaBuffer buffer) { return this->*MembersOf(buffer).Buffer; }

std::int32_t TDevices::Top(AreaBuffer buffer) const { return this->*MembersOf(buffer).Top; }

void TDevices::LayOut(const MemoryArea& area) {
  SetupGrid(area.Grid, LastRow(area.Elements, area.Layout), area.Layout);
}

void TDevices::ShowBlank(const MemoryArea& area) {
  FillBuffer(Buffer(area.Buffer), Top(area.Buffer), area.Blank);
  ShowArea(area);
}

void TDevices::SetSlotActions(int code) {
  // Slot 1 is never hidden; slots 2 and 3 were hidden at the start.
  for (int slot = 2; slot <= 3; ++slot) {
    if (SlotArea(code, slot) == nullptr) continue;
    window_.SetActionVisible(OpenAction(slot), true);
    window_.SetActionVisible(SaveAction(slot), true);
  }
  // Hint of each action whose hint is set, and that hint + "..." as its caption.
  const auto texts = [&](ActionId (*action)(int), const char* MemoryArea::*hint) {
    for (int slot = 1; slot <= 3; ++slot) {
      const MemoryArea* area = SlotArea(code, slot);
      if (area == nullptr || area->*hint == nullptr) continue;
      window_.SetActionHint(action(slot), area->*hint);
      window_.SetActionCaption(action(slot), std::string(area->*hint) + "...");
    }
  };
  texts(&OpenAction, &MemoryArea::OpenHint);
  texts(&SaveAction, &MemoryArea::SaveHint);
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
  for (int slot = 2; slot <= 3; ++slot) {
    window_.SetActionVisible(OpenAction(slot), false);
    window_.SetActionVisible(SaveAction(slot), false);
  }
  window_.SetCfgTabVisible(CfgTabId::CfgPic, false);
  window_.SetCfgTabVisible(CfgTabId::CfgAvr, false);
  window_.SetCfgTabVisible(CfgTabId::CfgDs9, false);
  const std::span<const MemoryArea, 3> areas = MemoryAreas(main_.Device);
  for (const MemoryArea& area : areas) window_.SetLabelCaption(area.FileLabel, "");
  const int rowHeight = window_.DefaultRowHeight(GridId::dGrid);
  window_.SetGridHeight(GridId::dGrid, 7 * rowHeight + 4);

  window_.ClearDevicesMenu();
  for (const DeviceInfo& row : DeviceCatalogue()) AddDeviceItem(row.Code, row.MenuCaption);

  // A code outside the catalogue (a hand-edited settings file) leaves the
  // memories, tops and texts of the previous set-up alone.
  if (dev != nullptr) {
    const TFamilyInfo& family = FamilyInfo(dev->Family);
    for (const MemoryArea& area : areas) this->*MembersOf(area.Buffer).Top = area.Elements - 1;
    BlankWord = family.BlankWord;
    if (family.IsPic) {
      CfgWord = kPicBlank;
      FillBuffer(CfgIds, 3, kPicBlank);
      for (const MemoryArea& area : areas) LayOut(area);
      if (dev->Family == DeviceFamily::Pic16F84) {
        // All rows of the small data EEPROM fit without a scroll bar.
        window_.SetGridHeight(GridId::dGrid,
                              window_.Grid(GridId::dGrid).RowCount() * rowHeight + 4);
        ShowPicConfig();
      } else {
        ShowDs9Config();
      }
      for (const MemoryArea& area : areas) ShowBlank(area);
    } else {
      for (const MemoryArea& area : areas) {
        LayOut(area);
        ShowBlank(area);
      }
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
    for (const MemoryArea& area : areas) window_.SetLabelCaption(area.SlotLabel, area.SlotText);
    SetSlotActions(dev->Code);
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
