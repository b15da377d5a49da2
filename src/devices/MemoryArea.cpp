#include "devices/MemoryArea.h"

#include <array>
#include <vector>

#include "devices/DeviceCatalogue.h"

namespace kestrel {

namespace {

using Areas = std::array<MemoryArea, 3>;

constexpr std::uint16_t kByteBlank = 0xFF;

// The PIC slot 1 file carries the data memory too, so the data grid has no
// slot of its own; its label names slot 1.
constexpr Areas kPicAreas{{
    {.Slot = 1,
     .Buffer = AreaBuffer::ProgBuf,
     .Elements = 0,
     .Blank = 0,
     .Grid = GridId::pGrid,
     .Layout = glPicWords,
     .SlotLabel = LabelId::LabProgMem,
     .SlotText = "1",
     .FileLabel = LabelId::LabFnProgMem,
     .OpenHint = "Open PIC Program+Data Memory (1)",
     .SaveHint = "Save PIC Program+Data Memory (1)",
     .LoadPage = PageId::Pg1,
     .Kind = FileKind::PicProgram},
    {.Slot = 0,
     .Buffer = AreaBuffer::DataBuf,
     .Elements = 0,
     .Blank = kByteBlank,
     .Grid = GridId::dGrid,
     .Layout = glBytes,
     .SlotLabel = LabelId::LabDataMem,
     .SlotText = "1",
     .FileLabel = LabelId::LabFnDataMem,
     .OpenHint = nullptr,
     .SaveHint = nullptr,
     .LoadPage = std::nullopt,
     .Kind = FileKind::Bytes},
    {.Slot = 2,
     .Buffer = AreaBuffer::EepBuf,
     .Elements = 0,
     .Blank = kByteBlank,
     .Grid = GridId::eGrid,
     .Layout = glBytes,
     .SlotLabel = LabelId::LabEepMem,
     .SlotText = "2",
     .FileLabel = LabelId::LabFnEepMem,
     .OpenHint = "Open EEPROM Memory (2)",
     .SaveHint = "Save EEPROM Memory (2)",
     .LoadPage = PageId::Pg2,
     .Kind = FileKind::Bytes},
}};

constexpr Areas kAvrAreas{{
    {.Slot = 1,
     .Buffer = AreaBuffer::ProgBuf,
     .Elements = 0,
     .Blank = 0,
     .Grid = GridId::pGrid,
     .Layout = glAvrWords,
     .SlotLabel = LabelId::LabProgMem,
     .SlotText = "1",
     .FileLabel = LabelId::LabFnProgMem,
     .OpenHint = "Open AVR Program Memory (1)",
     .SaveHint = "Save AVR Program Memory (1)",
     .LoadPage = std::nullopt,
     .Kind = FileKind::AvrProgram},
    {.Slot = 2,
     .Buffer = AreaBuffer::DataBuf,
     .Elements = 0,
     .Blank = kByteBlank,
     .Grid = GridId::dGrid,
     .Layout = glBytes,
     .SlotLabel = LabelId::LabDataMem,
     .SlotText = "2",
     .FileLabel = LabelId::LabFnDataMem,
     .OpenHint = "Open AVR Data Memory (2)",
     .SaveHint = "Save AVR Data Memory (2)",
     .LoadPage = std::nullopt,
     .Kind = FileKind::Bytes},
    {.Slot = 3,
     .Buffer = AreaBuffer::EepBuf,
     .Elements = 0,
     .Blank = kByteBlank,
     .Grid = GridId::eGrid,
     .Layout = glBytes,
     .SlotLabel = LabelId::LabEepMem,
     .SlotText = "3",
     .FileLabel = LabelId::LabFnEepMem,
     .OpenHint = "Open EEPROM Memory (3)",
     .SaveHint = "Save EEPROM Memory (3)",
     .LoadPage = PageId::Pg2,
     .Kind = FileKind::Bytes},
}};

// Without a card the grids keep their buffers and labels (and, as for a PIC
// card, the program grid shows words), but nothing loads into them.
const Areas& NoCardAreas() {
  static const Areas areas = [] {
    Areas without = kPicAreas;
    for (MemoryArea& area : without) {
      area.Slot = 0;
      area.OpenHint = nullptr;
      area.SaveHint = nullptr;
      area.LoadPage = std::nullopt;
    }
    return without;
  }();
  return areas;
}

int ElementsOf(const DeviceInfo& row, AreaBuffer buffer) {
  switch (buffer) {
    case AreaBuffer::ProgBuf:
      return row.ProgWords;
    case AreaBuffer::DataBuf:
      return row.DataBytes;
    case AreaBuffer::EepBuf:
      break;
  }
  return row.EepBytes;
}

Areas AreasOf(const DeviceInfo& row) {
  if (row.Family == DeviceFamily::None) return NoCardAreas();
  const TFamilyInfo& family = FamilyInfo(row.Family);
  Areas areas = family.IsPic ? kPicAreas : kAvrAreas;
  for (MemoryArea& area : areas) {
    area.Elements = ElementsOf(row, area.Buffer);
    if (area.Buffer == AreaBuffer::ProgBuf) area.Blank = family.BlankWord;
  }
  return areas;
}

// One entry per catalogue row, in catalogue order.
const std::vector<Areas>& AreaTable() {
  static const std::vector<Areas> table = [] {
    std::vector<Areas> rows;
    for (const DeviceInfo& row : DeviceCatalogue()) rows.push_back(AreasOf(row));
    return rows;
  }();
  return table;
}

}  // namespace

std::span<const MemoryArea, 3> MemoryAreas(int code) {
  const DeviceInfo* row = FindDevice(code);
  if (row == nullptr) return NoCardAreas();
  return AreaTable()[static_cast<std::size_t>(row - DeviceCatalogue().data())];
}

const MemoryArea* SlotArea(int code, int slot) {
  if (slot < 1) return nullptr;
  for (const MemoryArea& area : MemoryAreas(code)) {
    if (area.Slot == slot) return &area;
  }
  return nullptr;
}

const MemoryArea* GridArea(int code, GridId grid) {
  for (const MemoryArea& area : MemoryAreas(code)) {
    if (area.Grid == grid) return &area;
  }
  return nullptr;
}

ActionId OpenAction(int slot) {
  return static_cast<ActionId>(static_cast<int>(ActionId::ActOpen1) + slot - 1);
}

ActionId SaveAction(int slot) {
  return static_cast<ActionId>(static_cast<int>(ActionId::ActSave1) + slot - 1);
}

}  // namespace kestrel
