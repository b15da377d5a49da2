#include "link/QvCommands.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "common/Hex.h"

namespace kestrel::qv {

namespace {

// Commands have fixed field widths: a wider value would shift every field after it.
std::string HexFixed(unsigned value, int width) {
  if (width < 8 && value >> (4 * width) != 0)
    throw std::out_of_range("value does not fit in " + std::to_string(width) + " hex digits");
  return HexText(value, width);
}

Command Fixed4(char letter, std::string_view text4, int wait) {
  // Display texts are four characters exactly; pad or cut so the command keeps its length.
  std::string t(text4.substr(0, 4));
  t.resize(4, ' ');
  return {std::string(1, letter) + t, wait};
}

}  // namespace

std::string TextAttention() { return "QVAT"; }
std::string TextIdentify() { return "QVAT!V#"; }
std::string TextFirmwareQuery() { return "QVATQ"; }
std::string TextBinaryMode() { return "QVAT%"; }
std::string TextUpload(unsigned address, std::span<const std::uint8_t> bytes) {
  std::string line = "QVATU" + Hex4(address);
  for (std::uint8_t b : bytes) line += Hex2(b);
  return line;
}
bool IsQv2000Model(std::string_view modelLine) {
  return modelLine.find("2000") != std::string_view::npos;
}

std::string KeepAlive() { return "@*"; }

std::string Hex2(unsigned value) { return HexFixed(value, 2); }
std::string Hex4(unsigned value) { return HexFixed(value, 4); }
std::string Hex6(unsigned value) { return HexFixed(value, 6); }

Command ModeEnd() { return {"M0", 500}; }
Command ModePicErase() { return {"M1", 500}; }
Command PicErase() { return {"ErA", 500}; }
Command ModePicProgram() { return {"M2", 500}; }
Command ModeDirectEeprom() { return {"M3", 500}; }
Command ModeLoader() { return {"M4", 500}; }
Command ModeAvrProgram() { return {"M5", 500}; }

Command Display(std::string_view text4, int wait) { return Fixed4('D', text4, wait); }
Command DisplayIndex(unsigned index) { return {"D" + Hex4(index), 10}; }
Command DisplayInsert() { return Display("INS.", 0); }
Command DisplayCard() { return Display("CARD", 0); }
Command DisplayIdle() { return Display("----", 0); }
Command DisplayErase() { return Display("ERAS"); }
Command DisplayLoad() { return Display("LOAD"); }
Command DisplayConfig() { return Display("CFG "); }
Command Display2(std::string_view text4, int wait) { return Fixed4('d', text4, wait); }
Command Display2Program() { return Display2("PRG:"); }
Command Display2Data() { return Display2("DAT:"); }
Command Display2Eeprom() { return Display2("EEP:"); }
Command Display2Clear(int wait) { return Display2("    ", wait); }

Command CardStatus() { return {"K", 20}; }

Command PicLoadProgram(unsigned word) { return {"L00" + Hex4(word), 30}; }
Command PicLoadData(unsigned byte) { return {"L01" + Hex4(byte), 30}; }
Command PicReadProgram() { return {"R04", 10}; }
Command PicReadData() { return {"R05", 10}; }
Command PicIncrement() { return {"I", 10}; }
Command PicConfigArea() { return {"P003FFF", 10}; }

Command AvrInstruction(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                       int wait) {
  return {"Y" + Hex2(b1) + Hex2(b2) + Hex2(b3) + Hex2(b4), wait};
}
Command AvrProgrammingEnable() { return AvrInstruction(0xAC, 0x53, 0x00, 0x00, 200); }
Command AvrChipErase() { return AvrInstruction(0xAC, 0x80, 0x00, 0x00, 500); }
Command AvrReadLockFuse() { return AvrInstruction(0x58, 0x00, 0x00, 0x00, 50); }
Command AvrReadSignature(unsigned index) { return {"Y3000" + Hex2(index) + "00", 50}; }
Command AvrWriteProgramLow(unsigned address, unsigned byte) {
  return {"Y40" + Hex4(address) + Hex2(byte), 50};
}
Command AvrWriteProgramHigh(unsigned address, unsigned byte) {
  return {"Y48" + Hex4(address) + Hex2(byte), 50};
}
Command AvrReadProgramHigh(unsigned address) { return {"Y28" + Hex4(address) + "00", 10}; }
Command AvrReadProgramLow(unsigned address) { return {"Y20" + Hex4(address) + "00", 10}; }
Command AvrWriteEeprom(unsigned address, unsigned byte) {
  return {"YC0" + Hex4(address) + Hex2(byte), 50};
}
Command AvrReadEeprom(unsigned address) { return {"YA0" + Hex4(address) + "00", 10}; }
Command AvrWriteFuseLock(unsigned bits) { return {"YAC" + Hex2(bits) + "0000", 50}; }

Command LoaderWriteEeprom(unsigned address, unsigned byte) {
  return {"X" + Hex4(address) + Hex2(byte), 100};
}
Command LoaderReadEeprom(unsigned address) { return {"Q" + Hex4(address), 50}; }

Command DirectWriteEeprom(unsigned address, unsigned byte, bool large) {
  return {(large ? "w" : "W") + Hex4(address) + Hex2(byte), 50};
}
Command DirectReadEeprom(unsigned address, bool large) {
  return {(large ? "g" : "G") + Hex4(address), 10};
}

std::optional<int> HexValue(std::string_view text) {
  // Seven digits at the most, unlike the files' 32 bits: every value stays a
  // non-negative int, and no reply the programmer sends is longer.
  constexpr std::size_t kReplyDigits = 7;
  const std::optional<std::uint32_t> v = ParseHex(text, kReplyDigits);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

HexReply JudgeHex(int count, const std::string& reply, int expectedLen) {
  // The count byte says how long the reply is; the text must agree with it.
  if (count != expectedLen || static_cast<int>(reply.size()) != expectedLen)
    return {ReplyStatus::WrongLength, 0};
  auto v = HexValue(reply);
  if (!v) return {ReplyStatus::NotHex, 0};
  return {ReplyStatus::Ok, *v};
}

bool ReplyIs(int count, const std::string& reply, std::string_view text) {
  return count == static_cast<int>(text.size()) && reply == text;
}

bool WriteAcknowledged(int count) { return count == 0; }

int CardStatusValue(const std::string& reply) {
  std::string_view s(reply);
  if (s.empty()) return -1;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return -1;
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int>::max()) return -1;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace kestrel::qv
