#include "imagefiles/AvrObjectFile.h"

#include <array>
#include <cstdint>

namespace kestrel {

namespace {

std::int32_t BigEndian32(const std::uint8_t* p) {
  std::uint32_t v = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                    (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
  return static_cast<std::int32_t>(v);
}

}  // namespace

int ReadAvrObject(IByteSource& source, ReaderContext& ctx) {
  ctx.Image.fill(0xFF);
  return ShowingIoErrors(ctx.Errors, [&] {
    std::array<std::uint8_t, 10> header{};
    source.ReadExact(header.data(), header.size());
    int recordLength = header[8];
    std::int32_t endOffset = BigEndian32(&header[0]);
    source.Seek(BigEndian32(&header[4]));
    std::array<std::uint8_t, ObjMaxRecordLength> record{};
    while (source.Position() < endOffset) {
      // Checked only when there is a record to read: a file without code
      // records loads whatever its header says.
      if (recordLength < ObjMinRecordLength || recordLength > ObjMaxRecordLength)
        return rcObjBadRecordLength;
      source.ReadExact(record.data(), static_cast<std::size_t>(recordLength));
      std::uint32_t w = (std::uint32_t{record[0]} << 16) | (std::uint32_t{record[1]} << 8) |
                        std::uint32_t{record[2]};
      if (w >= ImageSize / 2) return rcObjBeyondImage;
      const std::size_t at = std::size_t{2} * w;
      ctx.Image[at] = record[4];
      ctx.Image[at + 1] = record[3];
    }
    return rcOk;
  });
}

}  // namespace kestrel
