#pragma once

#include <cstdint>
#include <string>

#include "devices/IDeviceWindow.h"
#include "devices/MemoryArea.h"
#include "devices/Types.h"
#include "state/Boxes.h"
#include "state/MainState.h"

namespace kestrel {

// The memories of the current card and their set-up for a card type.
class TDevices {
 public:
  TDevices(IDeviceWindow& window, IBoxes& boxes, MainState& main);

  // Set once the settings code exists; SetupDevice reads the card type's
  // section through it as its last settings step.
  void SetDeviceSettings(IDeviceSettings* settings) { settings_ = settings; }

  // Applies the catalogue row of main.Device to the buffers and the window.
  void SetupDevice();
  // Appends one row to the Devices menu.
  void AddDeviceItem(int Code, const std::string& Caption);

  // Hex grids.
  void SetupGrid(GridId grid, int LastRow, TGridLayout Layout);
  void ShowBuffer(const TBufArray& Buffer, GridId grid, TGridLayout Layout);
  // Redraws a grid from its area: the area's buffer in the area's layout.
  void ShowArea(const MemoryArea& area);
  // Redraws a grid from the current card's area for it.
  void ShowGrid(GridId grid);
  // Length Top + 1 (empty for a Top below 0), every element Value.
  static void FillBuffer(TBufArray& Buffer, int Top, std::uint16_t Value);

  // PIC configuration tabs: Show writes CfgIds and CfgWord onto the tab,
  // Read takes CfgWord back from it (never the ID edits).
  void ShowPicConfig();
  void ReadPicConfig();
  void ShowDs9Config();
  void ReadDs9Config();
  // The current card's tab: the 16F87x one for cards 11 and 12, the 16F84 one
  // otherwise. Read leaves CfgWord alone on a card without a PIC.
  void ShowCardConfig();
  void ReadCardConfig();

  int Device() const { return main_.Device; }

  // The buffer an area names, and that buffer's last index.
  TBufArray& Buffer(AreaBuffer buffer);
  std::int32_t Top(AreaBuffer buffer) const;

  TBufArray ProgBuf;
  TBufArray DataBuf;
  TBufArray EepBuf;
  TBufArray CfgIds;
  std::uint16_t CfgWord = 0;
  std::int32_t BlankWord = 0;
  // Last index of each buffer: -1 while the buffer is empty (before the first
  // set-up of a catalogue code), so walking 0..Top never leaves the buffer.
  std::int32_t ProgTop = -1;
  std::int32_t DataTop = -1;
  std::int32_t EepTop = -1;

 private:
  void LayOut(const MemoryArea& area);
  // Every element Blank, and the grid redrawn.
  void ShowBlank(const MemoryArea& area);
  // The slot actions' visibility, hints and captions for a card type.
  void SetSlotActions(int code);

  IDeviceWindow& window_;
  IBoxes& boxes_;
  MainState& main_;
  IDeviceSettings* settings_ = nullptr;
};

}  // namespace kestrel
