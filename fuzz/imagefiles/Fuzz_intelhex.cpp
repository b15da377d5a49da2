// Intel HEX reader on arbitrary text.

#include <cstddef>
#include <cstdint>

#include "FuzzRig.h"
#include "imagefiles/IntelHexFile.h"

namespace {
class CountingPump : public kestrel::IEventPump {
 public:
  void ProcessMessages() override { ++Calls; }
  long Calls = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  FuzzRig rig;
  CountingPump pump;
  rig.Ctx.Pump = &pump;
  MemorySource source(data, size);
  int rc = ReadIntelHex(source, rig.Ctx);
  Check(rc == rcOk || (rc >= rcHexIllegalChar && rc <= rcHexBeyondImage));
  // Every line is counted; messages were let through before the first line
  // and never more often than before every line.
  Check(rig.LineNo >= 1 && static_cast<std::size_t>(rig.LineNo) <= size + 1);
  Check(pump.Calls <= rig.LineNo && (size == 0 || data[0] == 26 || pump.Calls >= 1));
  return 0;
}
