#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace kestrel {

// A set of byte characters: the delimiters of UpTo, After and NextToken.
using TCharSet = std::bitset<256>;

// The set holding exactly the given characters.
TCharSet MakeCharSet(std::string_view chars);

// Stateless string operations on byte strings; positions count from 1.
class TStringCollection {
 public:
  // The first character; character 0 for an empty string.
  char FirstChar(const std::string& S) const;
  // S without Prefix when it starts with it (case matters), else S.
  std::string StripPrefix(const std::string& Prefix, const std::string& S) const;
  // S from position From to its end; From of 1 or less gives all of S.
  std::string CopyFrom(const std::string& S, int From) const;
  // The characters before the first delimiter; all of S when there is none.
  std::string UpTo(const TCharSet& Delims, const std::string& S) const;
  // The characters after the first delimiter; empty when there is none.
  std::string After(const TCharSet& Delims, const std::string& S) const;
  // Takes the next token off the front of S; exactly one leading delimiter is
  // dropped, so each further delimiter in a row gives an empty token.
  void NextToken(const TCharSet& Delims, std::string& S, std::string& Token) const;
};

// The one instance every caller goes through.
extern TStringCollection StrColl;

}  // namespace kestrel
