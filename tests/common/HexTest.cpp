#include "common/Hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

TEST(Hex, ParseTakesTheWholeTextWithinItsBounds) {
  constexpr std::size_t kAny = kAnyHexDigits;
  struct Case {
    const char* text;
    std::size_t maxDigits;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"0", kAny, 0},
      {"fFfF", kAny, 0xFFFF},
      {"000000000000001F", kAny, 0x1F},  // leading zeros are free without a digit bound
      {"FFFFFFFF", kAny, 0xFFFFFFFF},
      {"100000000", kAny, std::nullopt},  // more than 32 bits
      {"1FFFFFFFF", kAny, std::nullopt},
      {"", kAny, std::nullopt},
      {"1g", kAny, std::nullopt},
      {" 1", kAny, std::nullopt},
      {"$1", kAny, std::nullopt},
      {"-1", kAny, std::nullopt},
      {"7FFFFFF", 7, 0x7FFFFFF},
      {"00000001", 7, std::nullopt},  // the digit bound counts leading zeros
      {"A5", 2, 0xA5},
      {"A", 2, 0xA},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseHex(c.text, c.maxDigits), c.value) << '"' << c.text << "\" " << c.maxDigits;
}

}  // namespace
}  // namespace kestrel
