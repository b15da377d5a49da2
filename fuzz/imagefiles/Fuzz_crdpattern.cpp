// The CRD pattern matcher: the input's first line is the pattern, the bytes
// after it are the first data line.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzRig.h"
#include "imagefiles/CrdFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  const void* lf = std::memchr(data, '\n', size);
  std::size_t patternLength =
      lf != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - data) : size;
  std::string pattern(reinterpret_cast<const char*>(data), patternLength);
  std::size_t rest = patternLength < size ? size - patternLength - 1 : 0;
  if (rest > static_cast<std::size_t>(CrdLineBufferSize)) rest = CrdLineBufferSize;
  // Exactly the line's bytes on the heap: reading past them is a fault.
  std::unique_ptr<std::uint8_t[]> line(new std::uint8_t[rest]);
  if (rest > 0) std::memcpy(line.get(), data + patternLength + 1, rest);
  bool fits = CrdPatternFits(pattern, line.get(), static_cast<int>(rest));
  // An empty pattern or one without an address keyword never fits.
  if (pattern.find("HI") == std::string::npos && pattern.find("LO") == std::string::npos)
    Check(!fits);
  return 0;
}
