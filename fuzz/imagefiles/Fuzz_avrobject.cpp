// AVR object reader on arbitrary bytes: headers with any offsets and record
// lengths, truncated records, word addresses past the image.

#include <cstddef>
#include <cstdint>

#include "FuzzRig.h"
#include "imagefiles/AvrObjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  FuzzRig rig;
  MemorySource source(data, size);
  int rc = ReadAvrObject(source, rig.Ctx);
  Check(rc == rcOk || rc == rcObjBadRecordLength || rc == rcObjBeyondImage || IsIoCode(rc));
  return 0;
}
