#include "imagefiles/ImageTypes.h"

#include <cstring>

namespace kestrel {

IoError SystemIoError(int err) {
  // Codes above 255 would read as format errors; 0 means no number was set.
  if (err <= 0) return IoError{ioGeneric, std::strerror(ioGeneric)};
  if (err > 255) return IoError{ioGeneric, std::strerror(err)};
  return IoError{err, std::strerror(err)};
}

IoError ReadPastEndError() { return IoError{ioReadPastEnd, "Read beyond end of file"}; }

std::string IoErrorMessage(const IoError& e) {
  return "I/O-Error #" + std::to_string(e.Code) + "\r" + e.Text;
}

}  // namespace kestrel
