#pragma once

#include <string>

namespace kestrel {

// The main window's debug memo (Memo1).
class IDebugMemo {
 public:
  virtual ~IDebugMemo() = default;
  virtual void AddLine(const std::string& line) = 0;
};

}  // namespace kestrel
