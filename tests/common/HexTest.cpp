#include "common/Hex.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(Hex, TextIsUpperCaseZeroPaddedAndWidensForBigValues) {
  struct Case {
    unsigned value;
    int digits;
    const char* text;
  } cases[] = {
      {0, 1, "0"},
      {0xA, 2, "0A"},
      {0x3FFF, 4, "3FFF"},
      {0x10000, 4, "10000"},
      {0xFFFFFFFF, 2, "FFFFFFFF"},
      {0x1F, 10, "000000001F"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexText(c.value, c.digits), c.text) << c.value;
}

TEST(Hex, DigitValuesOfEitherCaseOnly) {
  const std::string digits = "0123456789abcdefABCDEF";
  for (std::size_t i = 0; i < digits.size(); ++i)
    EXPECT_EQ(HexDigitValue(digits[i]), static_cast<int>(i < 16 ? i : i - 6)) << digits[i];
  for (char c : std::string("gG/:@`\x80 "))
    EXPECT_EQ(HexDigitValue(c), -1) << static_cast<int>(static_cast<unsigned char>(c));
}

}  // namespace
}  // namespace kestrel
