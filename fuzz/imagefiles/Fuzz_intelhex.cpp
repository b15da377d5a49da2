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
  // Every line is counted, and messages were let through before each one.
  Check(rig.LineNo >= 1 && static_cast<std::size_t>(rig.LineNo) <= size + 1);
  Check(pump.Calls >= rig.LineNo - 1 && pump.Calls <= rig.LineNo);
  return 0;
}
