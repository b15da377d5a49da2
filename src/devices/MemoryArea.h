#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "devices/IDeviceWindow.h"
#include "devices/Types.h"

namespace kestrel {

// The buffers of TDevices, by name.
enum class AreaBuffer : std::uint8_t { ProgBuf, DataBuf, EepBuf };

// How a slot's file moves from the staging image into the buffers, and how a
// save of the slot lays the buffers out.
enum class FileKind : std::uint8_t {
  PicProgram,  // program words, with the data bytes, IDs and configuration word
  AvrProgram,  // program words, with data bytes following them
  Bytes,       // one byte per element
};

// What one memory of a card type is on the main window: its buffer, its grid
// and the labels beside it, and the slot (Open and Save actions) whose file
// fills it. One per grid.
struct MemoryArea {
  // 1..3: the slot of the Open and Save actions; 0: no slot of its own (the
  // PIC data memory comes with the slot 1 file; a card outside the catalogue
  // has no slots).
  int Slot;
  AreaBuffer Buffer;
  int Elements;         // words or bytes, from the catalogue row
  std::uint16_t Blank;  // each element after the set-up
  GridId Grid;
  TGridLayout Layout;
  LabelId SlotLabel;     // beside the grid: the slot that fills it
  const char* SlotText;  // LabProgMem...LabEepMem caption
  LabelId FileLabel;     // the name of the file last loaded into it
  // Hints of the slot's Open and Save actions; nullptr: no slot.
  const char* OpenHint;
  const char* SaveHint;
  std::optional<PageId> LoadPage;  // the page a load of the slot brings up
  FileKind Kind;
};

// The three areas of a card type in grid order (pGrid, dGrid, eGrid). A code
// outside the catalogue gets the grids' areas without slots or elements.
std::span<const MemoryArea, 3> MemoryAreas(int code);
// The area filled by slot 1..3 of a card type; nullptr where it has none.
const MemoryArea* SlotArea(int code, int slot);
// The area a grid shows; nullptr for a value that names none of the grids.
const MemoryArea* GridArea(int code, GridId grid);

// The Open and Save actions of slot 1..3.
ActionId OpenAction(int slot);
ActionId SaveAction(int slot);

}  // namespace kestrel
