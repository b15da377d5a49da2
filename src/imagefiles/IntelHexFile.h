#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "devices/Types.h"
#include "imagefiles/ByteSource.h"
#include "imagefiles/ImageTypes.h"

namespace kestrel {

// Data bytes one record may carry into the image.
inline constexpr int HexRecordBufferSize = 32;

// Window messages are let through before the first line and then before the
// first line that starts this many bytes of text after the last time: often
// enough for the window, rarely enough that a 64 KB image does not spend most
// of its load time in the pump.
inline constexpr std::size_t HexPumpInterval = 4096;

// Reads Intel HEX records from source into ctx.Image (filled with $FF first).
// ctx.Pump, when set, runs between lines (see HexPumpInterval).
// Data records land at their 16-bit addresses, the end record stops the
// reading, every other type is checked and passed over. Result: rcOk, a
// rcHex* format code (ctx.LineNo and ctx.CurLine name the failing line,
// nothing is shown), or an I/O code after its message.
int ReadIntelHex(IByteSource& source, ReaderContext& ctx);

// One data record (type 00) as text without line end. RecType 1: elements 0..
// Count-1 at byte address Offset; 2: elements Offset.. at byte address
// (Base + Offset) * 2, words low byte first; 3: elements Offset.. one byte each
// at Offset. Elements past the end of Data are left out of the record.
std::string FormatHexRecord(const TBufArray& Data, std::uint16_t Offset, std::uint16_t Count,
                            std::uint16_t Base, int RecType);

// The whole file text, every line ended with CR LF, end record included.
std::string IntelHexText(const ImageSaveInput& in);

}  // namespace kestrel
