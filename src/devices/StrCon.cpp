#include "devices/StrCon.h"

namespace kestrel {

TStringCollection StrColl;

namespace {

bool IsDelim(const TCharSet& delims, char c) { return delims.test(static_cast<unsigned char>(c)); }

std::size_t FirstDelim(const TCharSet& delims, const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsDelim(delims, s[i])) return i;
  }
  return std::string::npos;
}

}  // namespace

TCharSet MakeCharSet(std::string_view chars) {
  TCharSet set;
  for (char c : chars) set.set(static_cast<unsigned char>(c));
  return set;
}

char TStringCollection::FirstChar(const std::string& S) const { return S.empty() ? '\0' : S[0]; }

std::string TStringCollection::StripPrefix(const std::string& Prefix, const std::string& S) const {
  return S.starts_with(Prefix) ? S.substr(Prefix.size()) : S;
}

std::string TStringCollection::CopyFrom(const std::string& S, int From) const {
  if (From <= 1) return S;
  const auto start = static_cast<std::size_t>(From - 1);
  return start < S.size() ? S.substr(start) : std::string();
}

std::string TStringCollection::UpTo(const TCharSet& Delims, const std::string& S) const {
  const std::size_t at = FirstDelim(Delims, S);
  return at == std::string::npos ? S : S.substr(0, at);
}

std::string TStringCollection::After(const TCharSet& Delims, const std::string& S) const {
  const std::size_t at = FirstDelim(Delims, S);
  return at == std::string::npos ? std::string() : S.substr(at + 1);
}

void TStringCollection::NextToken(const TCharSet& Delims, std::string& S,
                                  std::string& Token) const {
  const std::string t = IsDelim(Delims, FirstChar(S)) ? After(Delims, S) : S;
  Token = UpTo(Delims, t);
  S = StripPrefix(Token, t);
}

}  // namespace kestrel
