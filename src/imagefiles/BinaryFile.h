#pragma once

#include <cstddef>
#include <cstdint>

#include "devices/Types.h"
#include "imagefiles/ByteSource.h"
#include "imagefiles/ImageTypes.h"

namespace kestrel {

// Reads the first 64 KB of source into ctx.Image (the rest stays $FF). Result:
// rcOk or an I/O code after its message.
int ReadBinary(IByteSource& source, ReaderContext& ctx);

// What the binary writer lays out. For glPicWords the ID words, the
// configuration word and the data EEPROM follow at their image addresses.
struct BinarySaveInput {
  const TBufArray& SaveData;
  TGridLayout SaveKind;
  const TBufArray& CfgIds;
  std::uint16_t CfgWord;
  const TBufArray& DataBuf;
};

// Fills image with $FF, lays the input out in it and returns the number of
// bytes from image[0] on that make up the file.
std::size_t LayOutBinary(const BinarySaveInput& in, TImage& image);

}  // namespace kestrel
