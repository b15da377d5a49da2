#pragma once

// What every reader target shares: a staging image on the heap (so a store
// past its end meets the sanitizer's red zone) and a context without boxes.

#include <cstdlib>
#include <memory>
#include <string>

#include "imagefiles/ImageTypes.h"

namespace kestrel {

struct FuzzRig {
  std::unique_ptr<StagingImage> Image = std::make_unique<StagingImage>();
  std::string CurLine;
  int LineNo = 0;
  NullErrorReporter Errors;
  ReaderContext Ctx{*Image, CurLine, LineNo, Errors, nullptr};
};

// A result no reader may give: stop the run so the input is kept.
inline void Check(bool ok) {
  if (!ok) std::abort();
}

inline bool IsIoCode(int rc) { return rc > 0 && rc < 256; }

}  // namespace kestrel
