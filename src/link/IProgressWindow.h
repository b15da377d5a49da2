#pragma once

#include <string>

#include "devices/Types.h"

namespace kestrel {

// The operation window as the firmware upload uses it: with ActionKind akNone
// it is a bare progress window shown modeless and driven by the caller.
class IProgressWindow {
 public:
  virtual ~IProgressWindow() = default;

  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetActionKind(TActionKind kind) = 0;
  virtual void Show() = 0;  // modeless
  virtual void Hide() = 0;  // sends nothing, runs no close handling
  virtual bool Visible() const = 0;
  virtual void SetTotalParts(int total) = 0;    // ProgBar.TotalParts
  virtual void SetPartsComplete(int done) = 0;  // ProgBar.PartsComplete
};

}  // namespace kestrel
