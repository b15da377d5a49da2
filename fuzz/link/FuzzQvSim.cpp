// The emulator's parser: text lines, upload lines and binary commands cut by
// their fixed lengths, from any bytes, with the mode switched by the input.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qvsim/QvSim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel::qvsim;
  QvSim sim;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  // Half in text mode, then binary mode, then the rest.
  sim.Receive(in.substr(0, size / 2));
  sim.Receive("QVAT%\r");
  sim.Receive(in.substr(size / 2));
  sim.TakeOutput();
  sim.Reset();
  if (sim.Mode() != SimMode::Text) __builtin_trap();
  (void)sim.Upload();
  return 0;
}
