// Judging of binary-mode replies and of the firmware query line: any bytes,
// any count byte. The judgements must agree with each other.

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/QvCommands.h"
#include "link/TCom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrel;
  if (size < 1) return 0;
  // First byte: the count as SendCommand returns it (-1 for silence).
  const int count = data[0] == 0xFE ? -1 : data[0];
  const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);

  for (int expected : {0, qv::kByteReplyLen, qv::kWordReplyLen}) {
    const qv::HexReply h = qv::JudgeHex(count, reply, expected);
    if (h.ok()) {
      if (count != expected || static_cast<int>(reply.size()) != expected) __builtin_trap();
      const auto v = qv::HexValue(reply);
      if (!v || *v != h.value || h.value < 0) __builtin_trap();
    } else if (h.value != 0) {
      __builtin_trap();
    }
  }
  if (qv::ReplyIs(count, reply, "load") && reply != "load") __builtin_trap();
  const int status = qv::CardStatusValue(reply);
  if (status != -1 && reply.empty()) __builtin_trap();
  if (qv::WriteAcknowledged(count) != (count == 0)) __builtin_trap();

  const FirmwareStamp stamp = ParseFirmwareStamp(reply);
  if (stamp.high < 0 || stamp.high > 0xFFFF || stamp.low < 0 || stamp.low > 0xFF) __builtin_trap();
  return 0;
}
