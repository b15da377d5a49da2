#pragma once

#include "imagefiles/ByteSource.h"
#include "imagefiles/ImageTypes.h"

namespace kestrel {

// Record lengths the reader takes: the word address and the instruction word
// must fit, and a record must fit its buffer.
inline constexpr int ObjMinRecordLength = 5;
inline constexpr int ObjMaxRecordLength = 10;

// Reads the code records of an AVR assembler object file into ctx.Image:
// instruction word at word address W lands at bytes 2W (low) and 2W + 1.
// Result: rcOk; rcObjBadRecordLength or rcObjBeyondImage (nothing shown); or
// an I/O code after its message.
int ReadAvrObject(IByteSource& source, ReaderContext& ctx);

}  // namespace kestrel
