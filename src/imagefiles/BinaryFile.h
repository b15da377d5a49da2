#pragma once

#include <cstddef>

#include "imagefiles/ByteSource.h"
#include "imagefiles/ImageTypes.h"

namespace kestrel {

// Reads the first 64 KB of source into ctx.Image (the rest stays $FF). Result:
// rcOk or an I/O code after its message.
int ReadBinary(IByteSource& source, ReaderContext& ctx);

// Fills image with $FF, lays the input out in it and returns the number of
// bytes from image[0] on that make up the file.
std::size_t LayOutBinary(const ImageSaveInput& in, StagingImage& image);

}  // namespace kestrel
