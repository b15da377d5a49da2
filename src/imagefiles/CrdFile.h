#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imagefiles/ByteSource.h"
#include "imagefiles/ImageTypes.h"

namespace kestrel {

// Bytes one CRD data line may hold.
inline constexpr int CrdLineBufferSize = 256;

// The five header patterns tried after those of the pattern file, in order.
const std::vector<std::string>& BuiltInCrdPatterns();

// The lines of a pattern file: CR, LF or CR LF end a line; a last line without
// an end counts, a final line end adds no empty line.
std::vector<std::string> SplitPatternLines(std::string_view text);

// The pattern list of one load: the lines of the pattern file named crdFile
// when it exists, then the built-in patterns. A pattern file that exists but
// cannot be read raises IoError.
std::vector<std::string> CrdPatternList(const std::string& crdFile);

// True when pattern fits the first data line bytes[0..n-1]: its tokens up to
// the first "HI" or "LO" are fixed bytes (hexadecimal) or "NB", the number of
// bytes after that position. A fixed byte or "NB" past the line's end never
// fits; the address bytes themselves need not be on the line.
bool CrdPatternFits(const std::string& pattern, const std::uint8_t* bytes, int n);

// Reads a CRD card dump into ctx.Image. Result: rcOk; rcCrdUnknownFormat after
// "Unknown CRD-Format!"; rcCrdNotHex (silent); rcCrdLineTooLong or
// rcCrdBeyondImage (nothing shown; ctx.LineNo and ctx.CurLine name the line);
// or an I/O code after its message.
int ReadCrd(IByteSource& source, const std::vector<std::string>& patterns, ReaderContext& ctx);

}  // namespace kestrel
