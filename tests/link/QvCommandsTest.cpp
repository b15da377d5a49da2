// The binary-mode command texts with their waits, and how replies are judged.

#include <gtest/gtest.h>

#include <stdexcept>

#include "link/QvCommands.h"

namespace kestrel::qv {
namespace {

struct Built {
  Command cmd;
  const char* text;
  int wait;
};

TEST(QvCommands, TextsAndWaits) {
  const Built rows[] = {
      {ModeEnd(), "M0", 500},
      {ModePicErase(), "M1", 500},
      {PicErase(), "ErA", 500},
      {ModePicProgram(), "M2", 500},
      {ModeDirectEeprom(), "M3", 500},
      {ModeLoader(), "M4", 500},
      {ModeAvrProgram(), "M5", 500},
      {DisplayInsert(), "DINS.", 0},
      {DisplayCard(), "DCARD", 0},
      {DisplayIdle(), "D----", 0},
      {DisplayErase(), "DERAS", 10},
      {DisplayLoad(), "DLOAD", 10},
      {DisplayConfig(), "DCFG ", 10},
      {DisplayIndex(0), "D0000", 10},
      {DisplayIndex(0x3F), "D003F", 10},
      {DisplayIndex(0x7FFF), "D7FFF", 10},
      {Display2Program(), "dPRG:", 10},
      {Display2Data(), "dDAT:", 10},
      {Display2Eeprom(), "dEEP:", 10},
      {Display2Clear(), "d    ", 10},
      {Display2Clear(0), "d    ", 0},
      {Display("AB"), "DAB  ", 10},
      {Display("TOOLONG"), "DTOOL", 10},
      {CardStatus(), "K", 20},
      {PicLoadProgram(0x3FFF), "L003FFF", 30},
      {PicLoadProgram(0x0001), "L000001", 30},
      {PicLoadProgram(0x0D09), "L000D09", 30},
      {PicLoadData(0xFF), "L0100FF", 30},
      {PicLoadData(0x0A), "L01000A", 30},
      {PicReadProgram(), "R04", 10},
      {PicReadData(), "R05", 10},
      {PicIncrement(), "I", 10},
      {PicConfigArea(), "P003FFF", 10},
      {AvrProgrammingEnable(), "YAC530000", 200},
      {AvrChipErase(), "YAC800000", 500},
      {AvrReadLockFuse(), "Y58000000", 50},
      {AvrReadSignature(0), "Y30000000", 50},
      {AvrReadSignature(1), "Y30000100", 50},
      {AvrReadSignature(2), "Y30000200", 50},
      {AvrWriteProgramLow(0x0123, 0xAB), "Y400123AB", 50},
      {AvrWriteProgramHigh(0x0FFF, 0x0C), "Y480FFF0C", 50},
      {AvrReadProgramHigh(0x0010), "Y28001000", 10},
      {AvrReadProgramLow(0x0010), "Y20001000", 10},
      {AvrWriteEeprom(0x01FF, 0x5A), "YC001FF5A", 50},
      {AvrReadEeprom(0x0002), "YA0000200", 10},
      {AvrWriteFuseLock(0xBF), "YACBF0000", 50},
      {AvrWriteFuseLock(0xF9), "YACF90000", 50},
      {AvrInstruction(0xAC, 0x53, 0x00, 0x00, 200), "YAC530000", 200},
      {LoaderWriteEeprom(0x1FFF, 0x00), "X1FFF00", 100},
      {LoaderReadEeprom(0x0100), "Q0100", 50},
      {DirectWriteEeprom(0x07FF, 0x12, false), "W07FF12", 50},
      {DirectWriteEeprom(0x0000, 0xFF, false), "W0000FF", 50},
      {DirectWriteEeprom(0x0800, 0x12, true), "w080012", 50},
      {DirectReadEeprom(0x07FF, false), "G07FF", 10},
      {DirectReadEeprom(0x7FFF, true), "g7FFF", 10},
  };
  for (const Built& r : rows) {
    EXPECT_EQ(r.cmd.text, r.text);
    EXPECT_EQ(r.cmd.wait, r.wait) << r.text;
  }
}

TEST(QvCommands, TextModeLines) {
  EXPECT_EQ(TextAttention(), "QVAT");
  EXPECT_EQ(TextIdentify(), "QVAT!V#");
  EXPECT_EQ(TextFirmwareQuery(), "QVATQ");
  EXPECT_EQ(TextBinaryMode(), "QVAT%");
  EXPECT_EQ(KeepAlive(), "@*");
  const std::uint8_t bytes[] = {0x00, 0x0A, 0xFF};
  EXPECT_EQ(TextUpload(0x8000, bytes), "QVATU8000000AFF");
  EXPECT_EQ(TextUpload(0xFFF0, {}), "QVATUFFF0");
  EXPECT_THROW(TextUpload(0x10000, bytes), std::out_of_range);
  EXPECT_TRUE(IsQv2000Model("QV2000 Smartcard Programmer"));
  EXPECT_FALSE(IsQv2000Model("QV1000 Smartcard Programmer"));
}

TEST(QvCommands, HexIsUpperCaseFixedWidth) {
  EXPECT_EQ(Hex2(0), "00");
  EXPECT_EQ(Hex2(0xab), "AB");
  EXPECT_EQ(Hex4(0x3ff), "03FF");
  EXPECT_EQ(Hex4(0xFFFF), "FFFF");
  EXPECT_EQ(Hex6(0x1E9101), "1E9101");
}

TEST(QvCommands, ArgumentTooWideIsRefused) {
  // A fifth digit would shift every later command on the line.
  EXPECT_THROW(Hex2(0x100), std::out_of_range);
  EXPECT_THROW(Hex4(0x10000), std::out_of_range);
  EXPECT_THROW(PicLoadData(0x10000), std::out_of_range);
  EXPECT_THROW(LoaderWriteEeprom(0x10000, 0), std::out_of_range);
  EXPECT_THROW(DirectWriteEeprom(0, 0x100, false), std::out_of_range);
}

struct Judged {
  int count;
  std::string reply;
  int expected;
  ReplyStatus status;
  int value;
};

TEST(QvCommands, JudgeHexLengthFirstThenText) {
  const Judged rows[] = {
      {4, "3FFF", 4, ReplyStatus::Ok, 0x3FFF},
      {4, "00ff", 4, ReplyStatus::Ok, 0x00FF},
      {4, "00FF", 4, ReplyStatus::Ok, 0x00FF},
      {2, "A5", 2, ReplyStatus::Ok, 0xA5},
      {2, "A5", 4, ReplyStatus::WrongLength, 0},
      {-1, "", 4, ReplyStatus::WrongLength, 0},
      {-1, "3F", 4, ReplyStatus::WrongLength, 0},  // payload cut short
      // A longer reply cut short after four characters: the text alone looks right.
      {-1, "3FFF", 4, ReplyStatus::WrongLength, 0},
      {0, "", 2, ReplyStatus::WrongLength, 0},
      {255, "", 4, ReplyStatus::WrongLength, 0},
      {4, "ZZZZ", 4, ReplyStatus::NotHex, 0},
      {4, "12 4", 4, ReplyStatus::NotHex, 0},
      {4, "-123", 4, ReplyStatus::NotHex, 0},
      {4, "$123", 4, ReplyStatus::NotHex, 0},
      {2, "0x", 2, ReplyStatus::NotHex, 0},
      {2, std::string("\0\0", 2), 2, ReplyStatus::NotHex, 0},
  };
  for (const Judged& r : rows) {
    const HexReply h = JudgeHex(r.count, r.reply, r.expected);
    EXPECT_EQ(h.status, r.status) << r.count << " '" << r.reply << "'";
    EXPECT_EQ(h.value, r.value) << r.reply;
    EXPECT_EQ(h.ok(), r.status == ReplyStatus::Ok);
  }
}

TEST(QvCommands, DataByteReadBackIsTheLowByte) {
  // "L0100FF" answered "00FF" or "3FFF" reads back $FF.
  for (const char* reply : {"00FF", "3FFF"}) {
    const HexReply h = JudgeHex(4, reply, kWordReplyLen);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(h.value & 0xFF, 0xFF);
  }
}

TEST(QvCommands, ExactRepliesAreCaseSensitive) {
  EXPECT_TRUE(ReplyIs(4, "load", "load"));
  EXPECT_FALSE(ReplyIs(4, "LOAD", "load"));
  EXPECT_FALSE(ReplyIs(-1, "load", "load"));
  EXPECT_FALSE(ReplyIs(3, "loa", "load"));
  EXPECT_TRUE(ReplyIs(4, "5300", "5300"));
  EXPECT_FALSE(ReplyIs(4, "5301", "5300"));
}

TEST(QvCommands, DirectWriteSucceedsOnACountOfZeroOnly) {
  EXPECT_TRUE(WriteAcknowledged(0));
  for (int count : {-1, 1, 2, 4, 255}) EXPECT_FALSE(WriteAcknowledged(count)) << count;
}

TEST(QvCommands, CardStatusIsDecimalWithMinusOne) {
  const struct {
    const char* reply;
    int value;
    bool noCard;
  } rows[] = {
      {"0", 0, false},  {"2", 2, false},
      {"4", 4, false},  {"6", 6, true},
      {"7", 7, true},   {"", -1, true},
      {"x", -1, true},  {"6x", -1, true},
      {"14", 14, true}, {"+4", 4, false},
      {"-1", -1, true}, {"-", -1, true},
      {"A", -1, true},  {"99999999999", -1, true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(CardStatusValue(r.reply), r.value) << r.reply;
    EXPECT_EQ(NoCardIn(CardStatusValue(r.reply)), r.noCard) << r.reply;
  }
}

TEST(QvCommands, HexValueWholeText) {
  EXPECT_EQ(HexValue("0"), 0);
  EXPECT_EQ(HexValue("fFfF"), 0xFFFF);
  EXPECT_EQ(HexValue(""), std::nullopt);
  EXPECT_EQ(HexValue("1g"), std::nullopt);
  EXPECT_EQ(HexValue("7FFFFFF"), 0x7FFFFFF);
  EXPECT_EQ(HexValue("FFFFFFFF"), std::nullopt) << "does not fit an Integer";
}

}  // namespace
}  // namespace kestrel::qv
