#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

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

// The chips' published signatures in their fixed order: the row number is how a
// card type names the chip it expects.
TEST(Catalogue, AvrSignatureTableRowByRow) {
  struct Row {
    std::int32_t signature;
    const char* name;
  };
  const Row rows[] = {
      {0x1E9001, "AT90S1200"}, {0x1E9003, "ATtiny10"},  {0x1E9004, "ATtiny11"},
      {0x1E9005, "ATtiny12"},  {0x1E9101, "AT90S2313"}, {0x1E9102, "AT90S2323"},
      {0x1E9103, "AT90S2343"}, {0x1E9105, "AT90S2333"}, {0x1E9106, "ATtiny22"},
      {0x1E9107, "ATtiny28"},  {0x1E9201, "AT90S4414"}, {0x1E9202, "AT90S4434"},
      {0x1E9203, "AT90S4433"}, {0x1E9301, "AT90S8515"}, {0x1E9303, "AT90S8535"},
      {0x1E9304, "AT90S8534"}, {0x1E9401, "ATmega161"}, {0x1E9601, "ATmega603"},
      {0x1E9701, "ATmega103"},
  };
  const std::vector<TAvrSignature>& table = AvrSignatureTable();
  ASSERT_EQ(table.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(table[i].Signature, rows[i].signature);
    EXPECT_EQ(table[i].ChipName, rows[i].name);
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
