#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "devices/PicConfig.h"
#include "devices/Types.h"

namespace kestrel {
namespace {

const std::array<std::uint16_t, 4> kBlankIds{0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF};

struct PicCase {
  std::uint16_t word;
  int osc;
  bool wdt, pwrte, cp;
  std::uint16_t readBack;
};

class PicTab : public testing::TestWithParam<PicCase> {};

TEST_P(PicTab, ShowsAndReadsBack) {
  const PicCase c = GetParam();
  const PicTabState s = PicStateFromWord(c.word, kBlankIds);
  EXPECT_EQ(s.osc, c.osc);
  EXPECT_EQ(s.wdt, c.wdt);
  EXPECT_EQ(s.pwrte, c.pwrte);
  EXPECT_EQ(s.cp, c.cp);
  EXPECT_EQ(PicWordFromState(s), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Words, PicTab,
    testing::Values(
        // blank: RC, WDT on, power-up timer off, unprotected
        PicCase{0x3FFF, 3, true, false, false, 0x3FFF},
        PicCase{0x000D, 1, true, false, true, 0x000D},
        // partly protected shows unprotected and comes back with all ten CP bits set
        PicCase{0x1234, 0, true, true, false, 0x3FF4},
        // one row per field
        PicCase{0x3FF0, 0, false, true, false, 0x3FF0},
        PicCase{0x3FF1, 1, false, true, false, 0x3FF1},
        PicCase{0x3FF2, 2, false, true, false, 0x3FF2},
        PicCase{0x3FF4, 0, true, true, false, 0x3FF4},
        PicCase{0x3FF8, 0, false, false, false, 0x3FF8},
        PicCase{0x0000, 0, false, true, true, 0x0000},
        PicCase{0x0010, 0, false, true, false, 0x3FF0},
        // bits 15-14 are never shown and always read back as 0
        PicCase{0xFFFF, 3, true, false, false, 0x3FFF},
        PicCase{0xC00B, 3, false, false, true, 0x000B}));

struct Ds9Case {
  std::uint16_t word;
  int fosc, cp;
  bool wdte, pwrte, boden, lvp, cpd, wrt;
  std::uint16_t readBack;
};

class Ds9Tab : public testing::TestWithParam<Ds9Case> {};

TEST_P(Ds9Tab, ShowsAndReadsBack) {
  const Ds9Case c = GetParam();
  const Ds9TabState s = Ds9StateFromWord(c.word, kBlankIds);
  EXPECT_EQ(s.fosc, c.fosc);
  EXPECT_EQ(s.cp, c.cp);
  EXPECT_EQ(s.wdte, c.wdte);
  EXPECT_EQ(s.pwrte, c.pwrte);
  EXPECT_EQ(s.boden, c.boden);
  EXPECT_EQ(s.lvp, c.lvp);
  EXPECT_EQ(s.cpd, c.cpd);
  EXPECT_EQ(s.wrt, c.wrt);
  EXPECT_EQ(Ds9WordFromState(s), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Ds9Tab,
    testing::Values(Ds9Case{0x3FFF, 3, 3, true, false, true, true, false, true, 0x3FFF},
                    Ds9Case{0x0000, 0, 0, false, true, false, false, true, false, 0x0C00},
                    // bits 11-10 forced on, bits 13-12 copied from bits 5-4
                    Ds9Case{0x3B31, 1, 3, false, true, false, false, false, true, 0x3F31},
                    // one row per field, from an all-zero word
                    Ds9Case{0x0001, 1, 0, false, true, false, false, true, false, 0x0C01},
                    Ds9Case{0x0002, 2, 0, false, true, false, false, true, false, 0x0C02},
                    Ds9Case{0x0004, 0, 0, true, true, false, false, true, false, 0x0C04},
                    Ds9Case{0x0008, 0, 0, false, false, false, false, true, false, 0x0C08},
                    Ds9Case{0x0010, 0, 1, false, true, false, false, true, false, 0x1C10},
                    Ds9Case{0x0020, 0, 2, false, true, false, false, true, false, 0x2C20},
                    Ds9Case{0x0040, 0, 0, false, true, true, false, true, false, 0x0C40},
                    Ds9Case{0x0080, 0, 0, false, true, false, true, true, false, 0x0C80},
                    Ds9Case{0x0100, 0, 0, false, true, false, false, false, false, 0x0D00},
                    Ds9Case{0x0200, 0, 0, false, true, false, false, true, true, 0x0E00},
                    // the second CP copy and bits 15-14 are not shown
                    Ds9Case{0xF000, 0, 0, false, true, false, false, true, false, 0x0C00}));

TEST(PicConfigIds, ShownWithFourUpperCaseDigits) {
  const TBufArray ids{0x0012, 0x3FFF, 0x00AB, 0x0000};
  const PicTabState pic = PicStateFromWord(0x3FFF, ids);
  EXPECT_EQ(pic.ids, (std::array<std::string, 4>{"0012", "3FFF", "00AB", "0000"}));
  const Ds9TabState ds9 = Ds9StateFromWord(0x3FFF, ids);
  EXPECT_EQ(ds9.ids, pic.ids);
}

TEST(PicConfigIds, MissingIdWordsShowBlank) {
  const TBufArray none;
  EXPECT_EQ(PicStateFromWord(0x3FFF, none).ids[3], "3FFF");
}

TEST(PicConfigIds, ReadIgnoresIdTexts) {
  PicTabState pic = PicStateFromWord(0x3FFF, kBlankIds);
  pic.ids = {"ZZZZ", "", "12345", "-1"};
  EXPECT_EQ(PicWordFromState(pic), 0x3FFF);
}

TEST(PicConfigRead, NoSelectionNeverSetsTheTopBits) {
  PicTabState pic;
  pic.osc = -1;
  EXPECT_EQ(PicWordFromState(pic) & 0xC000, 0);
  Ds9TabState ds9;
  ds9.fosc = -1;
  ds9.cp = -1;
  EXPECT_EQ(Ds9WordFromState(ds9) & 0xC000, 0);
}

}  // namespace
}  // namespace kestrel
