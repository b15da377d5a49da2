#include "imagefiles/BinaryFile.h"

namespace kestrel {

namespace {

// Stores a word low byte first at byte address at, as far as the image reaches.
void PutWord(StagingImage& image, std::size_t at, std::uint16_t word) {
  if (at < ImageSize) image[at] = static_cast<std::uint8_t>(word & 0xFF);
  if (at + 1 < ImageSize) image[at + 1] = static_cast<std::uint8_t>(word >> 8);
}

}  // namespace

int ReadBinary(IByteSource& source, ReaderContext& ctx) {
  ctx.Image.fill(0xFF);
  return ShowingIoErrors(ctx.Errors, [&] {
    std::int64_t size = source.Size();
    std::size_t n =
        size < static_cast<std::int64_t>(ImageSize) ? static_cast<std::size_t>(size) : ImageSize;
    source.ReadExact(ctx.Image.data(), n);
    return rcOk;
  });
}

std::size_t LayOutBinary(const ImageSaveInput& in, StagingImage& image) {
  image.fill(0xFF);
  const TBufArray& data = in.SaveData;
  std::size_t length = 0;
  switch (in.SaveKind) {
    case glBytes:
      length = data.size() < ImageSize ? data.size() : ImageSize;
      for (std::size_t i = 0; i < length; ++i) image[i] = static_cast<std::uint8_t>(data[i] & 0xFF);
      break;
    case glAvrWords:
      length = 2 * data.size() < ImageSize ? 2 * data.size() : ImageSize;
      for (std::size_t i = 0; i < data.size(); ++i) PutWord(image, 2 * i, data[i]);
      break;
    case glPicWords: {
      for (std::size_t i = 0; i < data.size(); ++i) PutWord(image, 2 * i, data[i]);
      for (std::size_t k = 0; k < 4 && k < in.CfgIds.size(); ++k)
        PutWord(image, PicIdAddress + 2 * k, in.CfgIds[k]);
      PutWord(image, PicCfgAddress, in.CfgWord);
      for (std::size_t i = 0; i < in.DataBuf.size(); ++i)
        PutWord(image, PicDataAddress + 2 * i, static_cast<std::uint16_t>(in.DataBuf[i] & 0xFF));
      std::size_t end = PicDataAddress + 2 * in.DataBuf.size();
      length = end < ImageSize ? end : ImageSize;
      break;
    }
  }
  return length;
}

}  // namespace kestrel
