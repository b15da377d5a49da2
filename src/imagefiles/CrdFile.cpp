#include "imagefiles/CrdFile.h"

#include <array>
#include <filesystem>
#include <optional>

#include "common/Hex.h"
#include "devices/StrCon.h"
#include "imagefiles/TextLineReader.h"

namespace kestrel {

namespace {

const TCharSet& Blank() {
  static const TCharSet blank = MakeCharSet(" ");
  return blank;
}

std::vector<std::string> Tokens(std::string s) {
  std::vector<std::string> tokens;
  std::string token;
  while (!s.empty()) {
    StrColl.NextToken(Blank(), s, token);
    tokens.push_back(token);
  }
  return tokens;
}

bool IsSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The data part of a line: upper case, trimmed, without a "/" comment.
std::string DataPart(const std::string& line) {
  std::string s = line;
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  s = Trim(s);
  std::size_t slash = s.find('/');
  if (slash == 0) return {};
  if (slash != std::string::npos) s = Trim(s.substr(0, slash));
  return s;
}

}  // namespace

const std::vector<std::string>& BuiltInCrdPatterns() {
  static const std::vector<std::string> patterns = {
      "01 02 FF 00 00 NB HI LO", "01 02 FF 03 0D NB HI LO", "01 FF 00 00 00 NB HI LO",
      "01 02 23 HI LO NB",       "C1 FF HI LO NB",
  };
  return patterns;
}

std::vector<std::string> SplitPatternLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      ++i;
      if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> CrdPatternList(const std::string& crdFile) {
  std::vector<std::string> patterns;
  std::error_code ec;
  // Only a regular file is the pattern file; a folder of that name is no file.
  if (!crdFile.empty() && std::filesystem::is_regular_file(crdFile, ec)) {
    FileSource file(crdFile);
    std::string text;
    std::array<std::uint8_t, 4096> chunk{};
    while (std::size_t got = file.Read(chunk.data(), chunk.size()))
      text.append(reinterpret_cast<const char*>(chunk.data()), got);
    patterns = SplitPatternLines(text);
  }
  const auto& builtIn = BuiltInCrdPatterns();
  patterns.insert(patterns.end(), builtIn.begin(), builtIn.end());
  return patterns;
}

bool CrdPatternFits(const std::string& pattern, const std::uint8_t* bytes, int n) {
  std::string rest = pattern;
  std::string token;
  for (int k = 0; !rest.empty(); ++k) {
    StrColl.NextToken(Blank(), rest, token);
    if (token == "LO" || token == "HI") return true;
    if (k >= n) return false;
    if (token == "NB") {
      if (bytes[k] != n - k - 1) return false;
    } else {
      std::optional<std::uint32_t> value = ParseHex(token);
      if (!value || *value != bytes[k]) return false;
    }
  }
  return false;
}

int ReadCrd(IByteSource& source, const std::vector<std::string>& patterns, ReaderContext& ctx) {
  ctx.Image.fill(0xFF);
  ctx.LineNo = 0;
  return ShowingIoErrors(ctx.Errors, [&] {
    TextLineReader lines(source);
    std::array<std::uint8_t, CrdLineBufferSize> line{};
    // Tokens of the pattern in use; a pattern that fits has at least one, so
    // empty means none is chosen yet.
    std::vector<std::string> chosen;
    while (!lines.Eof()) {
      ctx.CurLine = lines.ReadLine();
      ++ctx.LineNo;
      std::string s = DataPart(ctx.CurLine);
      if (s.empty()) continue;

      int n = 0;
      std::string token;
      while (!s.empty()) {
        StrColl.NextToken(Blank(), s, token);
        std::optional<std::uint32_t> value = ParseHex(token);
        if (!value) return rcCrdNotHex;
        if (n == CrdLineBufferSize) return rcCrdLineTooLong;
        line[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(*value & 0xFF);
      }

      if (chosen.empty()) {
        for (const std::string& pattern : patterns) {
          if (CrdPatternFits(pattern, line.data(), n)) {
            chosen = Tokens(pattern);
            break;
          }
        }
        if (chosen.empty()) {
          ctx.Errors.ShowError("Unknown CRD-Format!");
          return rcCrdUnknownFormat;
        }
      }

      // A line no longer than the pattern stores nothing.
      std::size_t length = chosen.size();
      if (static_cast<std::size_t>(n) <= length) continue;
      unsigned address = 0;
      for (std::size_t k = 0; k < length; ++k) {
        unsigned b = line[k];
        if (chosen[k] == "LO") address = (address & 0xFF00u) | b;
        if (chosen[k] == "HI") address = (address & 0x00FFu) | (b << 8);
      }
      std::size_t count = static_cast<std::size_t>(n) - length;
      if (address + count > ImageSize) return rcCrdBeyondImage;
      for (std::size_t i = 0; i < count; ++i) ctx.Image[address + i] = line[length + i];
    }
    return rcOk;
  });
}

}  // namespace kestrel
