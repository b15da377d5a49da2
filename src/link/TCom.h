#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/ILinkView.h"
#include "link/IProgressWindow.h"
#include "link/ISerialPort.h"
#include "platform/IDialogs.h"
#include "platform/IEventPump.h"

namespace kestrel {

// The serial connection with the programmer: handshake, identity, firmware
// upload of a QV2000, binary mode, keep-alive and the command transaction.
class TCom {
 public:
  static constexpr char CR = '\r';
  static constexpr int kKeepAliveMs = 1000;
  static constexpr int kBaudRate = 115200;
  static constexpr int kUploadFailed = 253;
  static constexpr std::size_t kMaxFirmwareSize = 0x8000;

  // Line naming the programmers in the connect message.
  static const char* const kSupportedModels;

  // Tim1's tick must call KeepAlive(); the composition root wires it. The
  // firmware bytes must outlive this object.
  TCom(ISerialPort& port, ITimer& timer, IClock& clock, IEventPump& pump, ILinkView& view,
       IProgressWindow& actions, IErrorReporter& errors, std::span<const std::uint8_t> firmware);
  TCom(const TCom&) = delete;
  TCom& operator=(const TCom&) = delete;

  // Writes s unchanged; nothing for an empty string.
  void SendText(const std::string& s);
  // The next byte 0..255, or -1 when none comes within 3 * wait ms.
  int ReadByte(int wait);
  // One text line: -1 on silence, else the 1-based position of ">" in line (0
  // when it ended with CR). Bytes below 32 are dropped.
  int ReadLine(std::string& line);
  // Polls with "QVAT" until the prompt ">" shows, at most 100 rounds.
  bool WaitPrompt();
  // One binary-mode transaction: "@" + cmd, a count byte, and for a count of
  // 1..254 that many reply bytes. Result: the count, or -1 on silence.
  int SendCommand(const std::string& cmd, std::string& reply, int wait);

  void Connect();
  void Disconnect();
  void KeepAlive();
  void CPortOpen();
  void CPortClose();
  // 0 when the programmer runs the carried firmware (already or after the
  // upload), 253 on any failure; port errors pass through.
  int UploadFirmware();

  ISerialPort& CPort;
  ITimer& Tim1;

  std::string IdModel;
  std::string IdInfo;
  std::string IdSerial;
  int AliveMisses = 0;
  bool IsQv2000 = false;
  // The keep-alive closed a failing port and has shown why; cleared when the
  // port opens again. An operation that finds the link gone then adds nothing.
  bool LossReported = false;

 private:
  void ShowConnectError(const std::string& portMessage);

  IClock& clock_;
  IEventPump& pump_;
  ILinkView& view_;
  IProgressWindow& actions_;
  IErrorReporter& errors_;
  std::span<const std::uint8_t> firmware_;
};

// The two stamp fields of the firmware query reply (characters 39 to 42 and 43
// to 44); each reads its leading hexadecimal digits, 0 when there are none.
struct FirmwareStamp {
  int high = 0;
  int low = 0;
};
FirmwareStamp ParseFirmwareStamp(const std::string& line);

// A copy of the image with its length (size - 4) and checksum (16-bit sum of
// the bytes from offset 2) patched in, little-endian.
std::vector<std::uint8_t> PatchFirmwareImage(std::span<const std::uint8_t> image);
// The upload line for the bytes from offset up to 16 more, without its CR;
// "QVATU" + address alone when offset has passed the end.
std::string FirmwareUploadLine(std::span<const std::uint8_t> image, std::size_t offset);

}  // namespace kestrel
