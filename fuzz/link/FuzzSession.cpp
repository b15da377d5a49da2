// A programmer that answers with whatever bytes the input holds: a connection
// attempt (handshake, identity, firmware query and upload) and then a few
// transactions and keep-alive ticks, on the virtual clock.

#include <cstddef>
#include <cstdint>
#include <string>

#include "LinkRig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  std::size_t at = 0;
  // Each write of the link is answered by the next chunk: one length byte, then
  // that many bytes.
  auto chunk = [&]() {
    if (at >= size) return std::string();
    const std::size_t want = data[at++];
    const std::size_t n = std::min(want, size - at);
    std::string s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  };

  LinkRig rig;
  ScriptPort port(rig.clock);
  port.OnWrite = [&](const std::string&) { port.Feed(chunk()); };
  LinkRig::Link link(rig, port);
  TCom& com = link.com;

  com.Connect();
  const bool online = port.Connected();
  if (online != com.Tim1.Enabled()) __builtin_trap();
  if (!online && (rig.errors.Messages.size() != 1 || rig.actions.Shown)) __builtin_trap();
  if (!port.Connected()) {
    port.SetPort("COM1");
    port.Open();
  }
  for (int i = 0; i < 8 && at < size; ++i) {
    std::string reply;
    const int n = com.SendCommand("K", reply, 20);
    if (n < -1 || n > 255) __builtin_trap();
    if ((n == 0 || n == 255) && !reply.empty()) __builtin_trap();
    if (n >= 1 && n <= 254 && static_cast<int>(reply.size()) != n) __builtin_trap();
    if (n == -1 && reply.size() > 254) __builtin_trap();
    if (!com.Tim1.Enabled()) __builtin_trap();
    rig.loop.RunFor(1000);
    if (!port.Connected()) break;
  }
  return 0;
}
