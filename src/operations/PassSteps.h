#pragma once

// Small pieces the memory passes and the loaders share.

#include <string>

#include "devices/Types.h"
#include "link/QvCommands.h"

namespace kestrel::passes {

// A step with no message of its own whose command got no answer at all.
inline constexpr const char* kLinkLost = "Connection to the programmer lost";

// An element index as the programmer's four-digit address fields take it.
inline unsigned Index(int i) { return static_cast<unsigned>(i) & 0xFFFF; }
// An element's address as the error messages show it.
inline std::string At(int i) { return "$" + qv::Hex4(Index(i)); }
inline int LastIndex(const TBufArray& buf) { return static_cast<int>(buf.size()) - 1; }
// A write's echo: the count and the reply both of the expected length.
inline bool Carries(int count, const std::string& reply, int len) {
  return count == len && static_cast<int>(reply.size()) == len;
}

}  // namespace kestrel::passes
