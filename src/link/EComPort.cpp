#include "link/EComPort.h"

namespace kestrel {

namespace {

std::string Compose(int code, int osError) {
  return EComPort::CodeText(code) + " (win error code: " + std::to_string(osError) + ")";
}

}  // namespace

EComPort::EComPort(int code, int osError)
    : std::runtime_error(Compose(code, osError)), code_(code), osError_(osError) {}

std::string EComPort::CodeText(int code) {
  switch (code) {
    case CE_OPEN_FAILED:
      return "Unable to open com port";
    case CE_WRITE_FAILED:
      return "WriteFile function failed";
    case CE_READ_FAILED:
      return "ReadFile function failed";
    case CE_PURGE_FAILED:
      return "PurgeComm function failed";
    case CE_SET_STATE_FAILED:
      return "SetCommState function failed";
    case CE_SET_TIMEOUTS_FAILED:
      return "SetCommTimeouts failed";
    case CE_SETUP_FAILED:
      return "SetupComm function failed";
    case CE_ESCAPE_FAILED:
      return "EscapeCommFunction function failed";
    default:
      return "Serial port error " + std::to_string(code);
  }
}

}  // namespace kestrel
