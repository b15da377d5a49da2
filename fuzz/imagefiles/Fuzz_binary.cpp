// Binary image reader: the image is the file's first 64 KB, $FF behind it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzRig.h"
#include "imagefiles/BinaryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  FuzzRig rig;
  MemorySource source(data, size);
  Check(ReadBinary(source, rig.Ctx) == rcOk);
  std::size_t n = size < ImageSize ? size : ImageSize;
  Check(n == 0 || std::memcmp(rig.Image->data(), data, n) == 0);
  for (std::size_t i = n; i < ImageSize; ++i) Check((*rig.Image)[i] == 0xFF);
  return 0;
}
