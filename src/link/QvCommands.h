#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrel::qv {

// Text mode: "QVAT" lines, each sent with a carriage return after it; the
// programmer answers with text lines and the prompt.
inline constexpr char kPrompt = '>';
std::string TextAttention();      // "QVAT", answered by the prompt
std::string TextIdentify();       // "QVAT!V#": model, information and serial lines
std::string TextFirmwareQuery();  // "QVATQ": the line that carries the firmware stamp
std::string TextBinaryMode();     // "QVAT%": binary mode from here on
// "QVATU" + address (4) + each byte (2).
std::string TextUpload(unsigned address, std::span<const std::uint8_t> bytes);
// The connected programmer is a QV2000 when its model line names it.
bool IsQv2000Model(std::string_view modelLine);

// Binary-mode keep-alive, answered by kAlive alone.
std::string KeepAlive();  // "@*"
inline constexpr char kAlive = '!';

// Upper-case hexadecimal, zero-padded to a fixed width. Throws
// std::out_of_range when the value does not fit, since a longer argument would
// shift every later command on the line.
std::string Hex2(unsigned value);
std::string Hex4(unsigned value);
std::string Hex6(unsigned value);

// One binary-mode command with the Wait it is sent with.
struct Command {
  std::string text;
  int wait = 0;
};

// Mode selection.
Command ModeEnd();           // "M0"
Command ModePicErase();      // "M1"
Command PicErase();          // "ErA"
Command ModePicProgram();    // "M2"
Command ModeDirectEeprom();  // "M3"
Command ModeLoader();        // "M4", answered "load" by a running loader
Command ModeAvrProgram();    // "M5"

// The programmer's display (four characters after the letter).
Command Display(std::string_view text4, int wait = 10);  // "D" + text
Command DisplayIndex(unsigned index);                    // "D" + index (4)
Command DisplayInsert();                                 // "DINS."
Command DisplayCard();                                   // "DCARD"
Command DisplayIdle();                                   // "D----"
Command DisplayErase();                                  // "DERAS"
Command DisplayLoad();                                   // "DLOAD"
Command DisplayConfig();                                 // "DCFG "
// The second field; never sent to a QV2000.
Command Display2(std::string_view text4, int wait = 10);  // "d" + text
Command Display2Program();                                // "dPRG:"
Command Display2Data();                                   // "dDAT:"
Command Display2Eeprom();                                 // "dEEP:"
Command Display2Clear(int wait = 10);                     // "d    "

// Card status.
Command CardStatus();  // "K"

// PIC programming at the address counter.
Command PicLoadProgram(unsigned word);  // "L00" + word (4)
Command PicLoadData(unsigned byte);     // "L01" + byte as 4 digits
Command PicReadProgram();               // "R04"
Command PicReadData();                  // "R05"
Command PicIncrement();                 // "I"
Command PicConfigArea();                // "P003FFF"

// AVR serial-programming instructions: "Y" + four bytes (8 digits).
Command AvrInstruction(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                       int wait);
Command AvrProgrammingEnable();                                // "YAC530000"
Command AvrChipErase();                                        // "YAC800000"
Command AvrReadLockFuse();                                     // "Y58000000"
Command AvrReadSignature(unsigned index);                      // "Y3000" + index (2) + "00"
Command AvrWriteProgramLow(unsigned address, unsigned byte);   // "Y40"
Command AvrWriteProgramHigh(unsigned address, unsigned byte);  // "Y48"
Command AvrReadProgramHigh(unsigned address);                  // "Y28" ... "00"
Command AvrReadProgramLow(unsigned address);                   // "Y20" ... "00"
Command AvrWriteEeprom(unsigned address, unsigned byte);       // "YC0"
Command AvrReadEeprom(unsigned address);                       // "YA0" ... "00"
Command AvrWriteFuseLock(unsigned bits);                       // "YAC" + bits + "0000"

// EEPROM through the loader.
Command LoaderWriteEeprom(unsigned address, unsigned byte);  // "X"
Command LoaderReadEeprom(unsigned address);                  // "Q"

// Direct EEPROM access; lower-case letters when the EEPROM's last index is
// above 2047.
Command DirectWriteEeprom(unsigned address, unsigned byte, bool large);  // "W"/"w"
Command DirectReadEeprom(unsigned address, bool large);                  // "G"/"g"

// Reply lengths relied on.
inline constexpr int kWordReplyLen = 4;
inline constexpr int kByteReplyLen = 2;

// Judging a reply: its count first, then its text.
enum class ReplyStatus { Ok, WrongLength, NotHex };
struct HexReply {
  ReplyStatus status = ReplyStatus::WrongLength;
  int value = 0;
  bool ok() const { return status == ReplyStatus::Ok; }
};

// count is SendCommand's result (-1 for silence). The text is converted as the
// standard conversion of "$" + text does: hexadecimal digits of either case.
HexReply JudgeHex(int count, const std::string& reply, int expectedLen);
// Converts hexadecimal text whole; nullopt when empty or not hexadecimal.
std::optional<int> HexValue(std::string_view text);
// The reply is exactly this text (case-sensitive): "load" for "M4", "5300"
// for programming enable.
bool ReplyIs(int count, const std::string& reply, std::string_view text);
// A direct EEPROM write succeeds on a count of 0 only.
bool WriteAcknowledged(int count);

// Card status as a decimal number; -1 for an empty or non-numeric reply.
int CardStatusValue(const std::string& reply);
// Bits 1 and 2 both set: no card (so -1 counts as no card).
inline bool NoCardIn(int status) { return (status & 6) == 6; }

}  // namespace kestrel::qv
