#include "workbench/EnableBoxes.h"

#include <gtest/gtest.h>

#include <set>

#include "support/RecordingBoxes.h"

namespace kestrel {
namespace {

constexpr Box kController[] = {Box::cbProgMem, Box::cbDataMem, Box::cbConfig};

TEST(EepMemClick, CouplesOnlyTheLoaderCards) {
  const std::set<int> coupled = {11, 12, 15, 20, 21, 22, 23};
  for (int device : {-1, 0, 10, 11, 12, 13, 15, 20, 21, 22, 23, 24, 25, 99}) {
    SCOPED_TRACE(device);
    RecordingBoxes boxes;
    for (Box b : kController) boxes.SetChecked(b, false);  // clear and enabled
    boxes.SetChecked(Box::cbEepMem, true);
    EepMemClick(device, boxes);
    for (Box b : kController) {
      EXPECT_EQ(boxes.Checked(b), coupled.count(device) == 1);
      EXPECT_EQ(boxes.Enabled(b), coupled.count(device) == 0);
    }
  }
}

TEST(EepMemClick, ClearingEepromUnlocksAndLeavesTheBoxesChecked) {
  RecordingBoxes boxes;
  boxes.SetChecked(Box::cbEepMem, true);
  EepMemClick(21, boxes);
  boxes.SetChecked(Box::cbEepMem, false);
  EepMemClick(21, boxes);
  for (Box b : kController) {
    EXPECT_TRUE(boxes.Checked(b));
    EXPECT_TRUE(boxes.Enabled(b));
  }
}

}  // namespace
}  // namespace kestrel
