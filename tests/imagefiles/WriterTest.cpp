// Record text, the Intel HEX file layout and the binary layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagefiles/BinaryFile.h"
#include "imagefiles/IntelHexFile.h"

namespace kestrel {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(FormatHexRecord, RecordTypesTable) {
  const TBufArray words = {0x1234, 0x3FFF, 0xABCD, 0x0001};
  const TBufArray bytes = {0x00, 0x41, 0x42, 0xFF};
  struct Case {
    const TBufArray& data;
    std::uint16_t offset, count, base;
    int recType;
    const char* text;
  };
  const Case cases[] = {
      {words, 0x4000, 4, 0, 1, ":084000003412FF3FCDAB0100BB"},
      {words, 1, 2, 0, 2, ":04000200FF3FCDAB44"},
      {words, 0, 2, 0x2100, 2, ":044200003412FF3F36"},  // Base shifts the address only
      {bytes, 1, 3, 0, 3, ":030001004142FF7A"},
      {TBufArray{0x3FFF}, 0x400E, 1, 0, 1, ":02400E00FF3F72"},
      {words, 2, 8, 0, 2, ":04000400CDAB01007F"},  // elements past the end are left out
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatHexRecord(c.data, c.offset, c.count, c.base, c.recType), c.text);
  }
}

TEST(IntelHexText, BlankPic16F84Image) {
  const TBufArray prog(1024, 0x3FFF), ids(4, 0x3FFF), data(64, 0xFF);
  std::vector<std::string> lines =
      Lines(IntelHexText(ImageSaveInput{prog, glPicWords, ids, 0x3FFF, data}));
  ASSERT_EQ(lines.size(), 139u);
  EXPECT_EQ(lines[0], ":10000000FF3FFF3FFF3FFF3FFF3FFF3FFF3FFF3F00");
  EXPECT_EQ(lines[127].substr(0, 9), ":1007F000");
  EXPECT_EQ(lines[128], ":08400000FF3FFF3FFF3FFF3FC0");
  EXPECT_EQ(lines[129], ":02400E00FF3F72");
  EXPECT_EQ(lines[130], ":10420000FF00FF00FF00FF00FF00FF00FF00FF00B6");
  EXPECT_EQ(lines[137].substr(0, 9), ":10427000");
  EXPECT_EQ(lines[138], ":00000001FF");
}

TEST(IntelHexText, ByteAndAvrBuffers) {
  const TBufArray empty;
  std::vector<std::string> lines =
      Lines(IntelHexText(ImageSaveInput{TBufArray(2048, 0xFF), glBytes, empty, 0, empty}));
  ASSERT_EQ(lines.size(), 129u);
  EXPECT_EQ(lines[0], ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00");
  EXPECT_EQ(lines[127].substr(0, 9), ":1007F000");
  EXPECT_EQ(lines[128], ":00000001FF");

  // AVR program: records only, words low byte first, no PIC extras.
  lines = Lines(IntelHexText(ImageSaveInput{TBufArray(4096, 0xC012), glAvrWords, TBufArray(4, 0),
                                            0x1234, TBufArray(512, 0)}));
  ASSERT_EQ(lines.size(), 513u);
  EXPECT_EQ(lines[0].substr(0, 13), ":1000000012C0");
  EXPECT_EQ(lines[511].substr(0, 9), ":101FF000");

  // An empty buffer gives the end record alone.
  lines = Lines(IntelHexText(ImageSaveInput{empty, glBytes, empty, 0, empty}));
  EXPECT_EQ(lines, std::vector<std::string>{":00000001FF"});
}

// A written Intel HEX file read back covers exactly the bytes of the binary
// layout of the same memories; every other address stays $FF.
TEST(IntelHexText, ReadBackGivesTheBinaryLayout) {
  struct Case {
    TGridLayout kind;
    std::size_t size, dataSize;
  };
  const Case cases[] = {
      {glPicWords, 1024, 64}, {glPicWords, 8192, 256}, {glAvrWords, 4096, 0}, {glBytes, 32768, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TBufArray prog(c.size), data(c.dataSize);
    const unsigned mask = c.kind == glBytes ? 0xFF : c.kind == glPicWords ? 0x3FFF : 0xFFFF;
    for (std::size_t i = 0; i < prog.size(); ++i)
      prog[i] = static_cast<std::uint16_t>((i * 40503u + 7) & mask);
    for (std::size_t i = 0; i < data.size(); ++i)
      data[i] = static_cast<std::uint16_t>((i * 37 + 1) & 0xFF);
    const TBufArray ids = {0x0001, 0x1234, 0x3FFF, 0x2AAA};

    StagingImage binary{};
    const ImageSaveInput in{prog, c.kind, ids, 0x3F31, data};
    LayOutBinary(in, binary);
    std::string text = IntelHexText(in);
    StagingImage read{};
    std::string curLine;
    int lineNo = 0;
    NullErrorReporter errors;
    ReaderContext ctx{read, curLine, lineNo, errors, nullptr};
    MemorySource src(text.data(), text.size());
    ASSERT_EQ(ReadIntelHex(src, ctx), 0);
    for (std::size_t a = 0; a < ImageSize; ++a) ASSERT_EQ(read[a], binary[a]) << std::hex << a;
  }
}

TEST(BinaryLayout, LengthsAndContents) {
  StagingImage image{};
  const TBufArray none;
  EXPECT_EQ(LayOutBinary(ImageSaveInput{TBufArray(4096, 0xC012), glAvrWords, none, 0, none}, image),
            8192u);
  EXPECT_EQ(image[0], 0x12);
  EXPECT_EQ(image[1], 0xC0);
  EXPECT_EQ(image[8192], 0xFF);
  EXPECT_EQ(LayOutBinary(ImageSaveInput{TBufArray(32768, 0x1A5), glBytes, none, 0, none}, image),
            32768u);
  EXPECT_EQ(image[32767], 0xA5);

  // PIC16F876: program, ID words, configuration word, data EEPROM with zero
  // high bytes.
  TBufArray prog(8192, 0x3FFF);
  prog[0] = 0x1234;
  TBufArray data(256);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint16_t>(i);
  const TBufArray ids = {1, 2, 3, 0x3FFF};
  EXPECT_EQ(LayOutBinary(ImageSaveInput{prog, glPicWords, ids, 0x3F31, data}, image), 17408u);
  EXPECT_EQ(image[0], 0x34);
  EXPECT_EQ(image[1], 0x12);
  EXPECT_EQ(image[0x4000], 1);
  EXPECT_EQ(image[0x4006], 0xFF);
  EXPECT_EQ(image[0x4007], 0x3F);
  EXPECT_EQ(image[0x4008], 0xFF);
  EXPECT_EQ(image[0x400E], 0x31);
  EXPECT_EQ(image[0x400F], 0x3F);
  EXPECT_EQ(image[0x4010], 0xFF);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(image[0x4200 + 2 * i], i);
    EXPECT_EQ(image[0x4201 + 2 * i], 0);
  }

  // PIC16F84: the gap between program memory and the ID words is $FF.
  EXPECT_EQ(
      LayOutBinary(ImageSaveInput{TBufArray(1024, 0), glPicWords, ids, 0, TBufArray(64, 0)}, image),
      17024u);
  for (std::size_t a = 0x800; a < 0x4000; ++a) ASSERT_EQ(image[a], 0xFF) << a;
}

}  // namespace
}  // namespace kestrel
