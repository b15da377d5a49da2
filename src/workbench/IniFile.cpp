#include "workbench/IniFile.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "common/SafeFileWriter.h"

namespace kestrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// A UTF-8 byte order mark, as Windows editors put before the first line.
std::string WithoutBom(const std::string& text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return text.substr(3);
  return text;
}

// The name of the section a line opens, if it is a section line.
std::optional<std::string> SectionOf(const std::string& text) {
  const std::string t = Trim(WithoutBom(text));
  if (t.empty() || t[0] != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// The key of a key=value line; nullopt for any other line.
std::optional<std::string> KeyOf(const std::string& text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return Trim(WithoutBom(text.substr(0, eq)));
}

std::string ValueOf(const std::string& text) {
  std::string v = Trim(text.substr(text.find('=') + 1));
  // Windows drops one pair of enclosing quotes.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

// A line break inside a value would start new lines (a section or keys of its
// own), so a value is kept on its one line.
std::string OneLine(const std::string& value) {
  std::string v;
  v.reserve(value.size());
  for (char c : value) {
    if (c != '\r' && c != '\n') v += c;
  }
  return v;
}

// Reading trims blanks and drops one pair of enclosing quotes; a value that
// either would change is written inside double quotes, so it reads back whole.
std::string AsWritten(const std::string& value) {
  const bool padded = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return padded || quoted ? '"' + value + '"' : value;
}

// The range [first, end) of the body lines of the first section of that name;
// first is npos when the file has no such section.
struct Range {
  std::size_t header = std::string::npos;
  std::size_t end = 0;
};

template <typename Lines>
Range FindSection(const Lines& lines, const std::string& section) {
  Range r;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i].text);
    if (!name) continue;
    if (r.header != std::string::npos) {
      r.end = i;
      return r;
    }
    if (SameText(*name, section)) r.header = i;
  }
  r.end = lines.size();
  return r;
}

std::string DefaultEol() {
#ifdef _WIN32
  return "\r\n";
#else
  return "\n";
#endif
}

}  // namespace

std::optional<std::vector<IniFile::Line>> IniFile::Load() const {
  std::vector<Line> lines;
  std::error_code ec;
  const auto st = std::filesystem::status(fileName_, ec);
  if (st.type() == std::filesystem::file_type::not_found) return lines;
  // There but not a file we can read: its lines are unknown.
  if (st.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  std::size_t pos = 0;
  while (pos < data.size()) {
    const std::size_t nl = data.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back({data.substr(pos), ""});
      break;
    }
    const bool crlf = nl > pos && data[nl - 1] == '\r';
    const std::size_t textEnd = crlf ? nl - 1 : nl;
    lines.push_back({data.substr(pos, textEnd - pos), crlf ? "\r\n" : "\n"});
    pos = nl + 1;
  }
  return lines;
}

std::vector<IniFile::Line> IniFile::LoadForWrite() const {
  std::optional<std::vector<Line>> lines = Load();
  // Writing without its lines would replace a file we merely cannot read.
  if (!lines) throw ESettingsWrite("Cannot read the settings file " + fileName_.string());
  return std::move(*lines);
}

void IniFile::Store(const std::vector<Line>& lines) const {
  std::string data;
  for (const Line& l : lines) data += l.text + l.eol;

  const std::string failure = "Cannot write the settings file " + fileName_.string();
  // A failed write leaves the old file whole; a file that may not be written
  // stays as it is.
  try {
    ReplaceFileContents(fileName_.string(), reinterpret_cast<const std::uint8_t*>(data.data()),
                        data.size());
    return;
  } catch (const std::system_error&) {
  }
  // Where no file can be made beside it, write in place.
  std::ofstream out(fileName_, std::ios::binary | std::ios::trunc);
  if (!out) throw ESettingsWrite(failure);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) throw ESettingsWrite(failure);
}

bool IniFile::Find(const std::string& key, std::string& value) const {
  const std::vector<Line> lines = Load().value_or(std::vector<Line>{});
  const Range r = FindSection(lines, section_);
  if (r.header == std::string::npos) return false;
  for (std::size_t i = r.header + 1; i < r.end; ++i) {
    const auto k = KeyOf(lines[i].text);
    if (k && SameText(*k, key)) {
      value = ValueOf(lines[i].text);
      return true;
    }
  }
  return false;
}

std::string IniFile::ReadString(const std::string& key, const std::string& def) {
  std::string value;
  return Find(key, value) ? value : def;
}

void IniFile::WriteString(const std::string& key, const std::string& value) {
  const std::string v = AsWritten(OneLine(value));
  std::vector<Line> lines = LoadForWrite();
  std::string eol = DefaultEol();
  for (const Line& l : lines) {
    if (!l.eol.empty()) {
      eol = l.eol;
      break;
    }
  }
  const auto terminateLast = [&] {
    if (!lines.empty() && lines.back().eol.empty()) lines.back().eol = eol;
  };

  const Range r = FindSection(lines, section_);
  if (r.header == std::string::npos) {
    terminateLast();
    if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back({"", eol});
    lines.push_back({"[" + section_ + "]", eol});
    lines.push_back({key + "=" + v, eol});
    Store(lines);
    return;
  }

  std::size_t last = r.header;  // last line of the section that is not blank
  for (std::size_t i = r.header + 1; i < r.end; ++i) {
    const auto k = KeyOf(lines[i].text);
    if (k && SameText(*k, key)) {
      // The key keeps its own spelling; only the value changes.
      lines[i].text = lines[i].text.substr(0, lines[i].text.find('=') + 1) + v;
      Store(lines);
      return;
    }
    if (!Trim(lines[i].text).empty()) last = i;
  }
  if (lines[last].eol.empty()) lines[last].eol = eol;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, Line{key + "=" + v, eol});
  Store(lines);
}

int IniFile::ParseInteger(const std::string& text, int def) {
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') {
    t.erase(0, 1);
    if (!t.empty() && t[0] == '-') return def;
  }
  if (t.empty() || t[0] == '+') return def;
  int value = 0;
  const char* end = t.data() + t.size();
  const auto [ptr, ec] = std::from_chars(t.data(), end, value);
  if (ec != std::errc() || ptr != end) return def;
  return value;
}

int IniFile::ReadInteger(const std::string& key, int def) {
  std::string value;
  return Find(key, value) ? ParseInteger(value, def) : def;
}

void IniFile::WriteInteger(const std::string& key, int value) {
  WriteString(key, std::to_string(value));
}

bool IniFile::ReadBool(const std::string& key, bool def) {
  return ReadInteger(key, def ? 1 : 0) != 0;
}

void IniFile::WriteBool(const std::string& key, bool value) { WriteString(key, value ? "1" : "0"); }

}  // namespace kestrel
