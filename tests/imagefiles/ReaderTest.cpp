// The readers on bytes in memory: line rules, result codes and what lands in
// the staging image.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "imagefiles/AvrObjectFile.h"
#include "imagefiles/BinaryFile.h"
#include "imagefiles/CrdFile.h"
#include "imagefiles/IntelHexFile.h"
#include "imagefiles/TextLineReader.h"
#include "support/RecordingErrors.h"
#include "support/ScriptedPump.h"

namespace kestrel {
namespace {

// Staging state of one reader run.
struct Stage {
  StagingImage Image{};
  std::string CurLine;
  int LineNo = -1;
  RecordingErrors Errors;
  ScriptedPump Pump;
  ReaderContext Ctx{Image, CurLine, LineNo, Errors, &Pump};
};

using Bytes = std::vector<std::pair<unsigned, unsigned>>;  // address, value

void ExpectImage(const StagingImage& image, const Bytes& expected) {
  std::vector<bool> named(ImageSize, false);
  for (auto [address, value] : expected) {
    EXPECT_EQ(image[address], value) << "at " << std::hex << address;
    named[address] = true;
  }
  for (std::size_t a = 0; a < ImageSize; ++a) {
    if (!named[a] && image[a] != 0xFF) {
      ADD_FAILURE() << "unexpected byte at " << std::hex << a;
      return;
    }
  }
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

std::string Str(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "[" + x + "]";
  return s;
}

// ---- text lines

TEST(TextLineReader, LineEndsAndEndOfFile) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"abc\r", {"abc"}},
      {"abc\r\ndef\r\n", {"abc", "def"}},
      {"a\nb\rc", {"a", "b", "c"}},  // a lone LF ends a line too
      {"abc\ndef\n", {"abc", "def"}},
      {"a\r\n\nb", {"a", "", "b"}},  // only the LF right after CR belongs to it
      {"a\n\rb", {"a", "", "b"}},    // LF then CR is two line ends
      {"\r\r", {"", ""}},
      {"\n\n", {"", ""}},
      {"one\rtwo\x1Athree\rfour", {"one", "two"}},  // Ctrl-Z ends the file
      {"\x1A:00000001FF", {}},
  };
  for (const Case& c : cases) {
    MemorySource src(c.text.data(), c.text.size());
    TextLineReader reader(src);
    std::vector<std::string> got;
    while (!reader.Eof()) got.push_back(reader.ReadLine());
    EXPECT_EQ(Str(got), Str(c.lines)) << "text: " << c.text;
  }
}

// ---- Intel HEX

struct HexCase {
  const char* name;
  std::string text;
  int code;
  int lineNo;
  Bytes bytes;
};

TEST(IntelHexReader, CasesTable) {
  const HexCase cases[] = {
      {"end record only", ":00000001FF", 0, 1, {}},
      {"lower-case digits",
       ":03001000616263c7\r\n",
       0,
       2,
       {{0x10, 0x61}, {0x11, 0x62}, {0x12, 0x63}}},
      {"blank line then bad checksum on line 5",
       "\r\n:0100000041BE\r\n:0100010042BC\r\nnote\r\n:0100020043BB\r\n",
       262,
       5,
       {{0, 0x41}, {1, 0x42}}},
      {"end record with a trailing blank", ":00000001FF ", 261, 1, {}},
      {"odd length, too few pairs", ":0400100061626300", 261, 1, {}},
      {"G among the data digits", ":0300100061G263C7", 260, 1, {}},
      {"G and a wrong checksum", ":0300100061G26300", 260, 1, {}},
      {"bad count digit", ":X300100061626300", 260, 1, {}},
      {"colon alone", ":", 260, 1, {}},
      {"bad checksum digit", ":0100000041BZ", 260, 1, {}},
      {"extended address record passed over",
       ":020000040000FA\r\n:0100100041AE\r\n:00000001FF\r\n",
       0,
       3,
       {{0x10, 0x41}}},
      {"segment address record passed over",
       ":020000021000EC\r\n:0100100041AE\r\n:00000001FF\r\n",
       0,
       3,
       {{0x10, 0x41}}},
      {"start segment address record passed over",
       ":0400000300001234B3\r\n:0100100041AE\r\n:00000001FF\r\n",
       0,
       3,
       {{0x10, 0x41}}},
      {"start linear address record passed over",
       ":0400000500001234B1\r\n:0100100041AE\r\n:00000001FF\r\n",
       0,
       3,
       {{0x10, 0x41}}},
      {"lines after the end record are not read",
       ":0100000041BE\r\n:00000001FF\r\ngarbage\r\n",
       0,
       2,
       {{0, 0x41}}},
      {"lines ended by LF alone", ":0100000041BE\n:00000001FF\n", 0, 2, {{0, 0x41}}},
      {"bad checksum on line 3 of LF lines",
       "\n:0100000041BE\n:0100020043BB\n",
       262,
       3,
       {{0, 0x41}}},
      {"no end record", ":0100000041BE\r\n", 0, 2, {{0, 0x41}}},
      {"Ctrl-Z ends the file", ":0100000041BE\r\n\x1A:0100000041BF\r\n", 0, 2, {{0, 0x41}}},
      {"record of 32 bytes", ":20FFE000" + std::string(64, '0') + "01\r\n", 0, 2,
       [] {
         Bytes b;
         for (unsigned a = 0xFFE0; a <= 0xFFFF; ++a) b.push_back({a, 0});
         return b;
       }()},
      {"record of 33 bytes", ":21000000" + std::string(66, '0') + "DF", 263, 1, {}},
      {"record running past FFFF", ":02FFFF0041427D", 264, 1, {}},
      {"last byte at FFFF", ":01FFFF0041C0", 0, 2, {{0xFFFF, 0x41}}},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    st.Image.fill(0);
    MemorySource src(c.text.data(), c.text.size());
    EXPECT_EQ(ReadIntelHex(src, st.Ctx), c.code);
    EXPECT_EQ(st.LineNo, c.lineNo);
    ExpectImage(st.Image, c.bytes);
    EXPECT_TRUE(st.Errors.Messages.empty());
  }
}

TEST(IntelHexReader, FailingLineIsKeptAsRead) {
  Stage st;
  std::string text = ":00000001FF \r\n";
  MemorySource src(text.data(), text.size());
  EXPECT_EQ(ReadIntelHex(src, st.Ctx), 261);
  EXPECT_EQ(st.CurLine, ":00000001FF ");
}

// Before the first line, then once 4 KB of text have gone by since the last
// time; never for lines after the end record.
TEST(IntelHexReader, ProcessesMessagesBetweenLines) {
  const std::string note = std::string(99, 'x') + "\r";  // 100 bytes a line
  struct Case {
    std::string text;
    int calls;
  };
  const Case cases[] = {
      {"", 0},
      {"\r\n:0100000041BE\r\nnote\r\n:00000001FF\r\n", 1},
      {Repeat(note, 41), 1},
      {Repeat(note, 42), 2},  // the 42nd line starts 4100 bytes after the first
      {Repeat(note, 100), 3},
      {std::string(5000, 'x') + "\r" + note, 2},
      {":00000001FF\r\n" + Repeat(note, 100), 1},
  };
  for (const Case& c : cases) {
    Stage st;
    MemorySource src(c.text.data(), c.text.size());
    EXPECT_EQ(ReadIntelHex(src, st.Ctx), 0);
    EXPECT_EQ(st.Pump.Calls, c.calls) << c.text.size() << " bytes";
  }
}

// ---- binary

TEST(BinaryReader, SizesTable) {
  struct Case {
    std::size_t size;
    std::size_t stored;
  };
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{65536, 65536}, Case{70000, 65536}}) {
    Stage st;
    std::vector<std::uint8_t> data(c.size);
    for (std::size_t i = 0; i < c.size; ++i) data[i] = static_cast<std::uint8_t>(i * 7 % 255);
    MemorySource src(data);
    EXPECT_EQ(ReadBinary(src, st.Ctx), 0);
    for (std::size_t i = 0; i < ImageSize; ++i) {
      unsigned want = i < c.stored ? data[i] : 0xFF;
      if (st.Image[i] != want) {
        ADD_FAILURE() << "size " << c.size << " at " << i;
        break;
      }
    }
  }
}

// ---- AVR object

std::vector<std::uint8_t> ObjFile(std::uint32_t end, std::uint32_t start, unsigned recLen,
                                  const std::vector<std::vector<std::uint8_t>>& records,
                                  std::size_t gap = 0) {
  std::vector<std::uint8_t> f = {
      static_cast<std::uint8_t>(end >> 24),   static_cast<std::uint8_t>(end >> 16),
      static_cast<std::uint8_t>(end >> 8),    static_cast<std::uint8_t>(end),
      static_cast<std::uint8_t>(start >> 24), static_cast<std::uint8_t>(start >> 16),
      static_cast<std::uint8_t>(start >> 8),  static_cast<std::uint8_t>(start),
      static_cast<std::uint8_t>(recLen),      0};
  f.insert(f.end(), gap, 0xEE);
  for (const auto& r : records) f.insert(f.end(), r.begin(), r.end());
  return f;
}

TEST(AvrObjectReader, CasesTable) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int code;
    Bytes bytes;
    std::vector<std::string> messages;
  };
  const std::string pastEnd = "I/O-Error #200\rRead beyond end of file";
  const Case cases[] = {
      {"no record", ObjFile(10, 10, 9, {}), 0, {}, {}},
      {"no record, any record length", ObjFile(10, 10, 0, {}), 0, {}, {}},
      {"one record",
       ObjFile(19, 10, 9, {{0, 0, 0x10, 0xC0, 0x12, 1, 0, 5, 0}}),
       0,
       {{0x20, 0x12}, {0x21, 0xC0}},
       {}},
      {"start behind a gap",
       ObjFile(24, 14, 5, {{0, 0, 1, 0xAB, 0xCD}, {0, 0, 2, 0x11, 0x22}}, 4),
       0,
       {{2, 0xCD}, {3, 0xAB}, {4, 0x22}, {5, 0x11}},
       {}},
      {"last record passes the end offset",
       ObjFile(16, 10, 5, {{0, 0, 1, 0xAB, 0xCD}, {0, 0, 2, 0x11, 0x22}}),
       0,
       {{2, 0xCD}, {3, 0xAB}, {4, 0x22}, {5, 0x11}},
       {}},
      {"short header", {0, 0, 0, 20, 0, 0}, 200, {}, {pastEnd}},
      {"truncated record", ObjFile(20, 10, 9, {{0, 0, 1, 0xAB}}), 200, {}, {pastEnd}},
      {"record length 0", ObjFile(20, 10, 0, {{0, 0, 1, 0xAB, 0xCD}}), 295, {}, {}},
      {"record length 4", ObjFile(20, 10, 4, {{0, 0, 1, 0xAB, 0xCD}}), 295, {}, {}},
      {"record length 11", ObjFile(21, 10, 11, {std::vector<std::uint8_t>(11, 0)}), 295, {}, {}},
      {"record length 10",
       ObjFile(20, 10, 10, {{0, 0x7F, 0xFF, 0xAB, 0xCD, 0, 0, 0, 0, 0}}),
       0,
       {{0xFFFE, 0xCD}, {0xFFFF, 0xAB}},
       {}},
      {"word address 8000", ObjFile(19, 10, 9, {{0, 0x80, 0, 1, 2, 0, 0, 0, 0}}), 296, {}, {}},
      {"24-bit word address", ObjFile(19, 10, 9, {{1, 0, 0, 1, 2, 0, 0, 0, 0}}), 296, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    MemorySource src(c.file);
    EXPECT_EQ(ReadAvrObject(src, st.Ctx), c.code);
    ExpectImage(st.Image, c.bytes);
    EXPECT_EQ(Str(st.Errors.Messages), Str(c.messages));
  }
}

// ---- CRD

struct CrdCase {
  const char* name;
  std::vector<std::string> patternFile;
  std::string text;
  int code;
  Bytes bytes;
};

TEST(CrdReader, CasesTable) {
  const CrdCase cases[] = {
      {"blank lines and comments only", {}, "\r\n   \r\n/ note\r\n// more\r\n", 0, {}},
      {"pattern 1",
       {},
       "01 02 FF 00 00 05 01 20 11 22 33\r\n",
       0,
       {{0x120, 0x11}, {0x121, 0x22}, {0x122, 0x33}}},
      {"pattern 4, count not tested",
       {},
       "01 02 23 00 10 04 AA BB CC DD\r\n",
       0,
       {{0x10, 0xAA}, {0x11, 0xBB}, {0x12, 0xCC}, {0x13, 0xDD}}},
      {"lower case and a comment",
       {},
       "c1 ff 00 40 02 aa bb / first row\r\n",
       0,
       {{0x40, 0xAA}, {0x41, 0xBB}}},
      {"a comment right after the last byte",
       {},
       "C1 FF 00 40 02 AA BB/x\r\n",
       0,
       {{0x40, 0xAA}, {0x41, 0xBB}}},
      {"the first line's pattern holds for a line that fits another",
       {},
       "C1 FF 00 40 02 AA BB\r\n01 02 23 00 10 04 CC\r\n",
       0,
       {{0x40, 0xAA}, {0x41, 0xBB}, {0x2300, 0x04}, {0x2301, 0xCC}}},
      {"later lines not compared",
       {},
       "C1 FF 00 40 02 AA BB\r\n00 00 01 00 77 AA\r\n",
       0,
       {{0x40, 0xAA}, {0x41, 0xBB}, {0x100, 0xAA}}},
      {"lines ended by LF alone",
       {},
       "C1 FF 00 40 02 AA BB\n00 00 01 00 77 AA\n",
       0,
       {{0x40, 0xAA}, {0x41, 0xBB}, {0x100, 0xAA}}},
      {"low byte of a long token", {}, "C1 FF 00 40 02 1AA\r\n", 0, {{0x40, 0xAA}}},
      {"two blanks", {}, "01 02 23 00 10 04 AA  BB\r\n", 291, {}},
      {"a tab between bytes", {}, "01 02 23 00 10 04 AA\tBB\r\n", 291, {}},
      {"not hex after a good line",
       {},
       "C1 FF 00 40 02 AA\r\nC1 FF 00 50 02 QQ\r\n",
       291,
       {{0x40, 0xAA}}},
      {"trailing blank in a pattern",
       {"01 02 FF 00 00 NB HI LO "},
       "01 02 FF 00 00 06 01 20 99 11 22 33\r\n",
       0,
       {{0x120, 0x11}, {0x121, 0x22}, {0x122, 0x33}}},
      {"pattern file precedes the built-ins",
       {"01 02 FF 00 00 NB LO HI"},
       "01 02 FF 00 00 03 01 20 11\r\n",
       0,
       {{0x2001, 0x11}}},
      {"no HI: high byte 0", {"AA LO"}, "AA 30 55 66\r\n", 0, {{0x30, 0x55}, {0x31, 0x66}}},
      {"data ending at FFFF", {}, "C1 FF FF FE 02 AA BB\r\n", 0, {{0xFFFE, 0xAA}, {0xFFFF, 0xBB}}},
      {"data running past FFFF", {}, "C1 FF FF FF 02 AA BB\r\n", 293, {}},
      {"256 bytes on a line",
       {},
       "C1 FF 10 00 02" + Repeat(" 5A", 251),
       0,
       [] {
         Bytes b;
         for (unsigned a = 0x1000; a < 0x1000 + 251; ++a) b.push_back({a, 0x5A});
         return b;
       }()},
      {"257 bytes on a line", {}, "C1 FF 10 00 02" + Repeat(" 5A", 252), 292, {}},
      {"unknown format", {}, "01 02 FF 00 00 04 01 20 11 22 33\r\n", 256, {}},
      {"pattern keywords are upper case",
       {"01 02 ff 00 00 nb hi lo"},
       "01 02 FF 00 00 05 01 20 11 22 33\r\n",
       0,
       {{0x120, 0x11}, {0x121, 0x22}, {0x122, 0x33}}},
      {"an empty pattern line never fits", {""}, "C1 FF 00 40 02 AA\r\n", 0, {{0x40, 0xAA}}},
      // Pattern 4 fits at its "HI": the address and the rest lie past the line.
      {"first line ending before the address", {}, "01 02 23\r\n", 0, {}},
      {"fixed bytes past the end of a short first line", {}, "01 02\r\n", 256, {}},
      {"pattern chosen by a short first line",
       {},
       "01 02 23\r\n00 00 00 00 20 00 77\r\n",
       0,
       {{0x20, 0x77}}},
  };
  for (const CrdCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage st;
    std::vector<std::string> patterns = c.patternFile;
    for (const auto& p : BuiltInCrdPatterns()) patterns.push_back(p);
    MemorySource src(c.text.data(), c.text.size());
    EXPECT_EQ(ReadCrd(src, patterns, st.Ctx), c.code);
    ExpectImage(st.Image, c.bytes);
    std::vector<std::string> messages;
    if (c.code == 256) messages.push_back("Unknown CRD-Format!");
    EXPECT_EQ(Str(st.Errors.Messages), Str(messages));
  }
}

TEST(CrdReader, FailingLineIsNamed) {
  for (const std::string eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CR LF");
    Stage st;
    std::string text =
        "/ dump" + eol + "C1 FF 00 40 01 AA" + eol + eol + "C1 FF FF FF 02 AA BB" + eol;
    MemorySource src(text.data(), text.size());
    EXPECT_EQ(ReadCrd(src, BuiltInCrdPatterns(), st.Ctx), 293);
    EXPECT_EQ(st.LineNo, 4);
    EXPECT_EQ(st.CurLine, "C1 FF FF FF 02 AA BB");
  }
}

TEST(CrdPatterns, PatternFileLines) {
  EXPECT_EQ(Str(SplitPatternLines("a\rb\nc\r\nd")), "[a][b][c][d]");
  EXPECT_EQ(Str(SplitPatternLines("a\r\n\r\nb\r\n")), "[a][][b]");
  EXPECT_EQ(Str(SplitPatternLines("")), "");
}

TEST(CrdPatterns, MatchingTable) {
  struct Case {
    const char* pattern;
    std::vector<std::uint8_t> line;
    bool fits;
  };
  const Case cases[] = {
      {"01 02 FF 00 00 NB HI LO", {1, 2, 0xFF, 0, 0, 5, 1, 0x20, 0x11, 0x22, 0x33}, true},
      {"01 02 FF 00 00 NB HI LO", {1, 2, 0xFF, 0, 0, 4, 1, 0x20, 0x11, 0x22, 0x33}, false},
      {"01 02 23 HI LO NB", {1, 2, 0x23, 0, 0x10, 0x99}, true},  // NB behind the address
      {"C1 FF HI LO NB", {0xC1, 0xFE, 0, 0}, false},
      {"c1 ff HI LO", {0xC1, 0xFF, 0, 0}, true},
      {"101 HI", {1, 0}, false},     // a value above a byte never fits
      {"XY HI", {0, 0}, false},      // not hexadecimal
      {"01  HI", {1, 0, 0}, false},  // doubled blank: empty token
      {"01 02", {1, 2, 3}, false},   // no HI or LO
      {"", {1}, false},
      {"01 02 HI", {1, 2}, true},      // the address need not be on the line
      {"01 02 NB HI", {1, 2}, false},  // the count must be
      {"01 02 03 LO", {1, 2}, false},  // and so must every fixed byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrdPatternFits(c.pattern, c.line.data(), static_cast<int>(c.line.size())), c.fits)
        << c.pattern;
  }
}

}  // namespace
}  // namespace kestrel
