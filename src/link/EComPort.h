#pragma once

#include <stdexcept>
#include <string>

namespace kestrel {

// Codes of the serial-port layer; each has the fixed text the messages show.
enum ComErrorCode : int {
  CE_OPEN_FAILED = 1,
  CE_WRITE_FAILED = 2,
  CE_READ_FAILED = 3,
  CE_PURGE_FAILED = 5,
  CE_SET_STATE_FAILED = 7,
  CE_SET_TIMEOUTS_FAILED = 8,
  CE_SETUP_FAILED = 9,
  CE_ESCAPE_FAILED = 12,
};

// A failure of the serial port: the code's text followed by the operating
// system's error number.
class EComPort : public std::runtime_error {
 public:
  EComPort(int code, int osError);

  int Code() const { return code_; }
  int WinCode() const { return osError_; }

  static std::string CodeText(int code);

 private:
  int code_;
  int osError_;
};

}  // namespace kestrel
