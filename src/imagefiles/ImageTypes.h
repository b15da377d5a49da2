#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "devices/Types.h"
#include "platform/IDialogs.h"
#include "platform/IEventPump.h"

namespace kestrel {

// The 64 KB staging image through which every image file passes.
inline constexpr std::size_t ImageSize = 0x10000;
using StagingImage = std::array<std::uint8_t, ImageSize>;

// Where a PIC image holds what lies beside the program memory, as byte
// addresses of little-endian words: the four ID words, the configuration word
// and the data EEPROM (one byte per word). Readers, writers and TFileIo use
// these and no other numbers.
inline constexpr std::size_t PicIdAddress = 0x4000;
inline constexpr std::size_t PicCfgAddress = 0x400E;
inline constexpr std::size_t PicDataAddress = 0x4200;

// Result codes of the readers. 0 is success; 1 to 255 are I/O failure codes
// (already shown by the reader). The rest are the format errors below.
inline constexpr int rcOk = 0;
inline constexpr int rcCrdUnknownFormat = 256;  // shown by the reader
inline constexpr int rcHexIllegalChar = 260;
inline constexpr int rcHexWrongLength = 261;
inline constexpr int rcHexWrongChecksum = 262;
inline constexpr int rcHexRecordTooLong = 263;    // more data bytes than a record holds
inline constexpr int rcHexBeyondImage = 264;      // data past $FFFF
inline constexpr int rcFileType = 280;            // no reader for the extension
inline constexpr int rcCrdNotHex = 291;           // silent
inline constexpr int rcCrdLineTooLong = 292;      // more bytes than the line buffer holds
inline constexpr int rcCrdBeyondImage = 293;      // data past $FFFF
inline constexpr int rcObjBadRecordLength = 295;  // 0, below 5 or above 10
inline constexpr int rcObjBeyondImage = 296;      // word address $8000 or more
inline constexpr int rcBusy = 299;                // a load or save is already running; silent

// I/O failure codes of our own; everything else is the system's error number.
inline constexpr int ioReadPastEnd = 200;
inline constexpr int ioGeneric = 5;  // used when the system gives no usable number

// Raised by the file access layer; caught by every reader and writer.
struct IoError {
  int Code;
  std::string Text;
};

// An I/O failure from the system's last error number (errno).
IoError SystemIoError(int err);
IoError ReadPastEndError();
// "I/O-Error #", code, carriage return, text.
std::string IoErrorMessage(const IoError& e);

// Runs the body of a reader or writer: an I/O failure it raises is shown
// through errors, and its code is the result.
template <class Body>
int ShowingIoErrors(IErrorReporter& errors, Body&& body) {
  try {
    return body();
  } catch (const IoError& e) {
    errors.ShowError(IoErrorMessage(e));
    return e.Code;
  }
}

// What a reader works on besides its input: the staging image, the text line
// it is at, and where the failures it reports itself go.
struct ReaderContext {
  StagingImage& Image;
  std::string& CurLine;
  int& LineNo;
  IErrorReporter& Errors;
  IEventPump* Pump = nullptr;  // processed before every Intel HEX line when set
};

// What the writers lay out: SaveData in the layout SaveKind; for glPicWords
// the ID words, the configuration word and the data EEPROM follow at their
// image addresses.
struct ImageSaveInput {
  const TBufArray& SaveData;
  TGridLayout SaveKind;
  const TBufArray& CfgIds;
  std::uint16_t CfgWord;
  const TBufArray& DataBuf;
};

// Swallows messages; for callers that only want the result code.
class NullErrorReporter : public IErrorReporter {
 public:
  void ShowError(const std::string&) override {}
};

}  // namespace kestrel
