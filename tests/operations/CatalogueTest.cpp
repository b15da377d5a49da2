#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devices/DeviceCatalogue.h"
#include "operations/TActions.h"

namespace kestrel {
namespace {

// The card facts the operations branch on, as the loader, signature and
// family tables give them.
struct CardFacts {
  int code;
  EepAccess eeprom;
  const char* loader;
  std::uint16_t loaderConfig;
  int signatureRow;
  const char* chip;  // expected AVR chip; nullptr on PIC cards
  bool smallAvr;
  bool locksBoxes;
};

constexpr CardFacts kCards[] = {
    {10, EepAccess::Direct, nullptr, 0, 0, nullptr, false, false},
    {15, EepAccess::Loader, "PICLOAD", 0x0001, 0, nullptr, false, true},
    {11, EepAccess::Loader, "DS9LOAD", 0x0D09, 0, nullptr, false, true},
    {12, EepAccess::Loader, "DS9LOAD", 0x0D09, 0, nullptr, false, true},
    {22, EepAccess::Loader, "AVRLOAD", 0, 6, "AT90S2323", true, true},
    {23, EepAccess::Loader, "AVRLOAD", 0, 7, "AT90S2343", true, true},
    {21, EepAccess::Loader, "FUNLOAD", 0, 15, "AT90S8535", false, true},
    {20, EepAccess::Loader, "FUNLOAD", 0, 14, "AT90S8515", false, true},
    {24, EepAccess::Loader, "FUNLOAD", 0, 14, "AT90S8515", false, false},
    {25, EepAccess::Loader, "FUNLOAD", 0, 14, "AT90S8515", false, false},
};

std::string Str(const char* s) { return s != nullptr ? s : "(none)"; }

TEST(Catalogue, OperationColumnsMatchTheCardTables) {
  for (const CardFacts& c : kCards) {
    SCOPED_TRACE(c.code);
    const DeviceInfo* dev = FindDevice(c.code);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->Eeprom, c.eeprom);
    EXPECT_EQ(Str(dev->LoaderImage), Str(c.loader));
    EXPECT_EQ(dev->LoaderConfigWord, c.loaderConfig);
    EXPECT_EQ(dev->SignatureRow, c.signatureRow);
    if (c.chip != nullptr) {
      EXPECT_EQ(AvrSignatureTable().at(dev->SignatureRow - 1).ChipName, c.chip);
    }
    EXPECT_EQ(dev->LockFuseReadBack, c.smallAvr);
    EXPECT_EQ(IsSmallAvr(c.code), c.smallAvr);
    EXPECT_EQ(dev->EepLocksControllerBoxes, c.locksBoxes);
  }
}

TEST(Catalogue, FamilyTestsFollowTheRowsAndRefuseOtherCodes) {
  const int pic[] = {10, 11, 12, 15};
  const int avr[] = {20, 21, 22, 23, 24, 25};
  for (int code : pic) {
    EXPECT_TRUE(IsPicDevice(code)) << code;
    EXPECT_FALSE(IsAvrDevice(code)) << code;
    EXPECT_EQ(IsPic87x(code), code == 11 || code == 12) << code;
  }
  for (int code : avr) {
    EXPECT_TRUE(IsAvrDevice(code)) << code;
    EXPECT_FALSE(IsPicDevice(code)) << code;
  }
  for (int code : {-1, 0, 9, 13, 14, 16, 19, 26, 99}) {
    EXPECT_FALSE(IsPicDevice(code) || IsPic87x(code) || IsAvrDevice(code) || IsSmallAvr(code))
        << code;
  }
}

}  // namespace
}  // namespace kestrel
