// The memory areas against the catalogue rows they are built from and the
// buffers the set-up makes: a wrong size or a slot too many would send a load
// or a save to the wrong memory, or past the end of one.

#include <gtest/gtest.h>

#include <set>

#include "devices/DeviceCatalogue.h"
#include "devices/MemoryArea.h"
#include "devices/TDevices.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

namespace kestrel {
namespace {

constexpr GridId kGrids[] = {GridId::pGrid, GridId::dGrid, GridId::eGrid};

TEST(MemoryAreas, EveryCardsAreasMatchItsRowAndTheBuffersOfItsSetup) {
  for (const DeviceInfo& row : DeviceCatalogue()) {
    if (row.Family == DeviceFamily::None) continue;
    SCOPED_TRACE("card " + std::to_string(row.Code));
    FakeDeviceWindow window;
    RecordingBoxes boxes;
    MainState main;
    TDevices devices{window, boxes, main};
    main.Device = row.Code;
    devices.SetupDevice();

    const int sizes[] = {row.ProgWords, row.DataBytes, row.EepBytes};
    std::set<AreaBuffer> buffers;
    for (std::size_t g = 0; g < 3; ++g) {
      const MemoryArea* area = GridArea(row.Code, kGrids[g]);
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->Grid, kGrids[g]);
      EXPECT_EQ(area->Elements, sizes[g]);
      EXPECT_EQ(devices.Buffer(area->Buffer).size(), static_cast<std::size_t>(sizes[g]));
      EXPECT_EQ(devices.Top(area->Buffer), sizes[g] - 1);
      EXPECT_EQ(window.Grid(kGrids[g]).ValueCount(), static_cast<std::size_t>(sizes[g]));
      buffers.insert(area->Buffer);
    }
    EXPECT_EQ(buffers.size(), 3u);

    const int slots = FamilyInfo(row.Family).IsPic ? 2 : 3;
    for (int slot = -1; slot <= 5; ++slot) {
      const MemoryArea* area = SlotArea(row.Code, slot);
      ASSERT_EQ(area != nullptr, slot >= 1 && slot <= slots) << "slot " << slot;
      if (area == nullptr) continue;
      EXPECT_EQ(area->Slot, slot);
      EXPECT_NE(area->OpenHint, nullptr) << "slot " << slot;
      EXPECT_NE(area->SaveHint, nullptr) << "slot " << slot;
    }
  }
}

TEST(MemoryAreas, CodeOutsideTheCatalogueHasTheGridsButNoSlots) {
  for (int code : {0, -1, 13, 99}) {
    SCOPED_TRACE("code " + std::to_string(code));
    for (int slot = 0; slot <= 4; ++slot) EXPECT_EQ(SlotArea(code, slot), nullptr) << slot;
    for (GridId grid : kGrids) {
      const MemoryArea* area = GridArea(code, grid);
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->Grid, grid);
      EXPECT_EQ(area->Elements, 0);
    }
  }
  EXPECT_EQ(GridArea(10, static_cast<GridId>(0)), nullptr);
  EXPECT_EQ(GridArea(20, static_cast<GridId>(4)), nullptr);
}

}  // namespace
}  // namespace kestrel
