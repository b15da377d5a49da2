#include "devices/StrCon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

const TCharSet kBlank = MakeCharSet(" ");

// Calls NextToken count times and returns each (token, rest) pair.
std::vector<std::pair<std::string, std::string>> Walk(std::string s, int count) {
  std::vector<std::pair<std::string, std::string>> steps;
  for (int i = 0; i < count; ++i) {
    std::string token = "junk";
    StrColl.NextToken(kBlank, s, token);
    steps.emplace_back(token, s);
  }
  return steps;
}

using Steps = std::vector<std::pair<std::string, std::string>>;

TEST(NextToken, TokensSeparatedByOneBlank) {
  EXPECT_EQ(Walk("AB CD", 3), (Steps{{"AB", " CD"}, {"CD", ""}, {"", ""}}));
}

TEST(NextToken, EachFurtherBlankGivesAnEmptyToken) {
  EXPECT_EQ(Walk("  AB", 2), (Steps{{"", " AB"}, {"AB", ""}}));
}

TEST(NextToken, EmptyOrSingleBlankGivesEmptyTokenAndRest) {
  EXPECT_EQ(Walk("", 1), (Steps{{"", ""}}));
  EXPECT_EQ(Walk(" ", 1), (Steps{{"", ""}}));
}

TEST(NextToken, TrailingBlank) { EXPECT_EQ(Walk("AB ", 2), (Steps{{"AB", " "}, {"", ""}})); }

TEST(NextToken, OnlyDelimitersOfTheSetSplit) {
  const TCharSet commaOrTab = MakeCharSet(",\t");
  std::string s = "a b,c";
  std::string token;
  StrColl.NextToken(commaOrTab, s, token);
  EXPECT_EQ(token, "a b");
  EXPECT_EQ(s, ",c");
}

TEST(StringHelpers, UpToAndAfter) {
  EXPECT_EQ(StrColl.UpTo(kBlank, " AB"), "");
  EXPECT_EQ(StrColl.After(kBlank, "AB "), "");
  EXPECT_EQ(StrColl.After(kBlank, "AB"), "");
  EXPECT_EQ(StrColl.UpTo(kBlank, "AB"), "AB");
  EXPECT_EQ(StrColl.After(kBlank, "A B C"), "B C");
}

TEST(StringHelpers, StripPrefix) {
  EXPECT_EQ(StrColl.StripPrefix("", "ABC"), "ABC");
  EXPECT_EQ(StrColl.StripPrefix("ABCD", "ABC"), "ABC");
  EXPECT_EQ(StrColl.StripPrefix("ABC", "ABC"), "");
  EXPECT_EQ(StrColl.StripPrefix("ab", "ABC"), "ABC");
  EXPECT_EQ(StrColl.StripPrefix("AB", "ABC"), "C");
}

TEST(StringHelpers, CopyFrom) {
  EXPECT_EQ(StrColl.CopyFrom("&3 C:\\cards\\x.hex", 4), "C:\\cards\\x.hex");
  EXPECT_EQ(StrColl.CopyFrom("ABC", 0), "ABC");
  EXPECT_EQ(StrColl.CopyFrom("ABC", -5), "ABC");
  EXPECT_EQ(StrColl.CopyFrom("ABC", 3), "C");
  EXPECT_EQ(StrColl.CopyFrom("ABC", 4), "");
  EXPECT_EQ(StrColl.CopyFrom("ABC", 1000), "");
}

TEST(StringHelpers, FirstCharOfEmptyIsNulAndNoDelimiter) {
  EXPECT_EQ(StrColl.FirstChar(""), '\0');
  EXPECT_FALSE(kBlank.test(0));
  EXPECT_EQ(StrColl.FirstChar("xy"), 'x');
}

TEST(StringHelpers, HighBytesAreSetMembers) {
  const TCharSet high = MakeCharSet("\xFF");
  EXPECT_EQ(StrColl.UpTo(high,
                         "ab\xFF"
                         "cd"),
            "ab");
}

}  // namespace
}  // namespace kestrel
