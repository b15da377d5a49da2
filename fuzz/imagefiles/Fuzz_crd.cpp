// CRD reader on arbitrary text. Input up to the first NUL byte is taken as the
// pattern file (when there is a NUL), the rest as the card dump.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "FuzzRig.h"
#include "imagefiles/CrdFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  std::vector<std::string> patterns;
  const void* nul = std::memchr(data, 0, size);
  std::size_t skip = 0;
  if (nul != nullptr) {
    skip = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) + 1;
    patterns = SplitPatternLines(std::string_view(reinterpret_cast<const char*>(data), skip - 1));
  }
  const auto& builtIn = BuiltInCrdPatterns();
  patterns.insert(patterns.end(), builtIn.begin(), builtIn.end());

  FuzzRig rig;
  MemorySource source(data + skip, size - skip);
  int rc = ReadCrd(source, patterns, rig.Ctx);
  Check(rc == rcOk || rc == rcCrdUnknownFormat || rc == rcCrdNotHex || rc == rcCrdLineTooLong ||
        rc == rcCrdBeyondImage);
  Check(rig.LineNo >= 0);
  return 0;
}
