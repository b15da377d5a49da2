#include "imagefiles/IntelHexFile.h"

#include <array>

#include "common/Hex.h"
#include "imagefiles/TextLineReader.h"

namespace kestrel {

namespace {

// Two digits from pos; -1 when either is no hex digit or missing.
int HexByte(const std::string& s, std::size_t pos) {
  if (pos + 1 >= s.size()) return -1;
  const std::optional<std::uint32_t> v = ParseHex(std::string_view(s).substr(pos, 2));
  return v ? static_cast<int>(*v) : -1;
}

// Checks one record line and stores its data. Returns rcOk to go on, 1 for the
// end record, or a format code.
constexpr int kEndRecord = 1;

int HandleRecord(const std::string& line, StagingImage& image) {
  std::size_t len = line.size();
  if (len % 2 == 0) return rcHexWrongLength;
  int count = HexByte(line, 1);
  if (count < 0) return rcHexIllegalChar;
  if ((len - 1) / 2 != static_cast<std::size_t>(count) + 5) return rcHexWrongLength;
  if (count > HexRecordBufferSize) return rcHexRecordTooLong;
  int addrHi = HexByte(line, 3);
  int addrLo = HexByte(line, 5);
  int type = HexByte(line, 7);
  if (addrHi < 0 || addrLo < 0 || type < 0) return rcHexIllegalChar;
  std::array<std::uint8_t, HexRecordBufferSize> data{};
  auto sum = static_cast<unsigned>(count + addrHi + addrLo + type);
  for (int k = 0; k < count; ++k) {
    int b = HexByte(line, 9 + 2 * static_cast<std::size_t>(k));
    if (b < 0) return rcHexIllegalChar;
    data[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(b);
    sum += static_cast<unsigned>(b);
  }
  int check = HexByte(line, 9 + 2 * static_cast<std::size_t>(count));
  if (check < 0) return rcHexIllegalChar;
  sum += static_cast<unsigned>(check);
  if (sum % 256 != 0) return rcHexWrongChecksum;
  if (type == 1) return kEndRecord;
  if (type != 0) return rcOk;
  std::size_t address = static_cast<std::size_t>(addrHi) * 256 + static_cast<std::size_t>(addrLo);
  if (address + static_cast<std::size_t>(count) > ImageSize) return rcHexBeyondImage;
  for (int k = 0; k < count; ++k)
    image[address + static_cast<std::size_t>(k)] = data[static_cast<std::size_t>(k)];
  return rcOk;
}

}  // namespace

int ReadIntelHex(IByteSource& source, ReaderContext& ctx) {
  ctx.Image.fill(0xFF);
  ctx.LineNo = 1;
  return ShowingIoErrors(ctx.Errors, [&] {
    TextLineReader lines(source);
    std::size_t sincePump = HexPumpInterval;
    while (!lines.Eof()) {
      if (ctx.Pump != nullptr && sincePump >= HexPumpInterval) {
        ctx.Pump->ProcessMessages();
        sincePump = 0;
      }
      ctx.CurLine = lines.ReadLine();
      sincePump += ctx.CurLine.size() + 1;
      if (ctx.CurLine.empty() || ctx.CurLine[0] != ':') {
        ++ctx.LineNo;
        continue;
      }
      int rc = HandleRecord(ctx.CurLine, ctx.Image);
      if (rc == kEndRecord) return rcOk;
      if (rc != rcOk) return rc;
      ++ctx.LineNo;
    }
    return rcOk;
  });
}

std::string FormatHexRecord(const TBufArray& Data, std::uint16_t Offset, std::uint16_t Count,
                            std::uint16_t Base, int RecType) {
  std::size_t first = RecType == 1 ? 0 : Offset;
  std::size_t count = Count;
  if (first >= Data.size()) {
    count = 0;
  } else if (count > Data.size() - first) {
    count = Data.size() - first;
  }
  bool words = RecType != 3;
  std::size_t maxElements = words ? 127 : 255;  // LL is one byte
  if (count > maxElements) count = maxElements;
  unsigned address = RecType == 2 ? ((Base + Offset) * 2u) & 0xFFFF : Offset;
  auto bytes = static_cast<unsigned>(words ? 2 * count : count);

  std::string s = ":";
  s.reserve(11 + 2 * bytes);
  unsigned sum = bytes + (address >> 8) + (address & 0xFF);
  AppendHex(s, bytes, 2);
  AppendHex(s, address >> 8, 2);
  AppendHex(s, address & 0xFF, 2);
  AppendHex(s, 0, 2);
  for (std::size_t i = 0; i < count; ++i) {
    unsigned e = Data[first + i];
    if (words) {
      AppendHex(s, e & 0xFF, 2);
      AppendHex(s, e >> 8, 2);
      sum += (e & 0xFF) + (e >> 8);
    } else {
      AppendHex(s, e & 0xFF, 2);
      sum += e & 0xFF;
    }
  }
  AppendHex(s, (0x100 - (sum & 0xFF)) & 0xFF, 2);
  return s;
}

std::string IntelHexText(const ImageSaveInput& in) {
  std::string text;
  auto line = [&text](const std::string& record) {
    text += record;
    text += "\r\n";
  };
  // Groups of `group` elements; a partial last group gives a shorter record.
  // Every group fills 16 bytes of the file, so at most 4096 fit in the 16-bit
  // address range.
  auto groups = [](std::size_t size, std::size_t group) {
    std::size_t n = (size + group - 1) / group;
    return n < 4096 ? n : std::size_t{4096};
  };

  const TBufArray& data = in.SaveData;
  if (in.SaveKind == glBytes) {
    text.reserve(groups(data.size(), 16) * 45 + 13);
    for (std::size_t c = 0; c < groups(data.size(), 16); ++c)
      line(FormatHexRecord(data, static_cast<std::uint16_t>(16 * c), 16, 0, 3));
  } else {
    text.reserve(groups(data.size(), 8) * 45 + 200);
    for (std::size_t c = 0; c < groups(data.size(), 8); ++c)
      line(FormatHexRecord(data, static_cast<std::uint16_t>(8 * c), 8, 0, 2));
    if (in.SaveKind == glPicWords) {
      line(FormatHexRecord(in.CfgIds, PicIdAddress, 4, 0, 1));
      line(FormatHexRecord(TBufArray{in.CfgWord}, PicCfgAddress, 1, 0, 1));
      for (std::size_t d = 0; d < groups(in.DataBuf.size(), 8); ++d)
        line(FormatHexRecord(in.DataBuf, static_cast<std::uint16_t>(8 * d), 8, PicDataAddress / 2,
                             2));
    }
  }
  line(":00000001FF");
  return text;
}

}  // namespace kestrel
