#include <string>

#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"

namespace kestrel {

namespace {

constexpr std::uint16_t kPicBlank = 0x3FFF;
constexpr int kConfigIds = 4;
constexpr int kConfigWordSteps = 3;  // from offset 4 to the configuration word at 7
constexpr int kConfigPauseMs = 200;
constexpr int kSmallEepromLast = 2047;

}  // namespace

using passes::At;
using passes::Index;
using passes::LastIndex;

void TActions::PicMemoryPass(TMemoryArea Area, TActionKind Mode) {
  switch (Area) {
    case maProgram:
      PicProgramPass(Mode);
      break;
    case maData:
      PicDataPass(Mode);
      break;
    case maConfig:
      PicConfigPass(Mode);
      break;
  }
}

int TActions::StartPicPass(TActionKind Mode, const std::string& label, const TBufArray& buf,
                           const qv::Command& display) {
  SetActionCaption(Mode);
  ShowStep(label);
  Send(qv::ModePicProgram());
  const int last = LastIndex(buf);
  StartBar(last);
  Send(display);
  return last;
}

void TActions::PicProgramPass(TActionKind Mode) {
  TBufArray& buf = devices_.ProgBuf;
  const int last = StartPicPass(Mode, "PROGRAM MEMORY", buf, qv::Display2Program());
  std::string reply;
  for (int i = 0; i <= last && NextElement(i, last); ++i) {
    if (Mode == akProgram) {
      const std::uint16_t w = buf[i];
      if (w != kPicBlank) {
        const qv::HexReply r = qv::JudgeHex(Send(qv::PicLoadProgram(w), reply), reply, 4);
        if (!r.ok() || r.value != w) Fail("Error while writing PIC program memory");
      }
    } else {
      const qv::HexReply r = qv::JudgeHex(Send(qv::PicReadProgram(), reply), reply, 4);
      // A reply that is not a word is a failed read: the element keeps its value.
      if (!r.ok()) {
        Fail("Error while reading program memory");
        continue;
      }
      if (Mode == akRead) {
        buf[i] = static_cast<std::uint16_t>(r.value);
      } else if (Mode == akBlankCheck && r.value != kPicBlank) {
        Fail("Device not blank at " + At(i));
      } else if (Mode == akVerify && r.value != buf[i]) {
        Fail("Verify error at " + At(i) + " (Program Memory)");
      }
    }
    // The only command of a skipped word: it must at least be answered.
    const bool skipped = Mode == akProgram && buf[i] == kPicBlank;
    if (skipped) {
      SendAnswered(qv::PicIncrement(), "Error while writing PIC program memory");
    } else {
      Send(qv::PicIncrement());
    }
  }
}

void TActions::PicDataPass(TActionKind Mode) {
  TBufArray& buf = devices_.DataBuf;
  const int last = StartPicPass(Mode, "DATA MEMORY", buf, qv::Display2Data());
  std::string reply;
  for (int i = 0; i <= last && NextElement(i, last); ++i) {
    const unsigned byte = buf[i] & 0xFFu;
    if (Mode == akProgram) {
      const qv::HexReply r = qv::JudgeHex(Send(qv::PicLoadData(byte), reply), reply, 4);
      if (!r.ok() || (static_cast<unsigned>(r.value) & 0xFFu) != byte)
        Fail("Error while writing PIC data memory");
    } else {
      const qv::HexReply r = qv::JudgeHex(Send(qv::PicReadData(), reply), reply, 4);
      if (!r.ok()) {
        Fail("Error while reading data memory");
        continue;
      }
      const unsigned read = static_cast<unsigned>(r.value) & 0xFFu;
      if (Mode == akRead) {
        buf[i] = static_cast<std::uint16_t>(read);
      } else if (Mode == akVerify && read != byte) {
        Fail("Verify error at " + At(i) + " (Data Memory)");
      }
    }
    Send(qv::PicIncrement());
  }
}

bool TActions::PicConfigWord(std::uint16_t& word, TActionKind Mode, bool& readFailed) {
  std::string reply;
  if (Mode == akProgram) {
    const int count = Send(qv::PicLoadProgram(word), reply);
    const qv::HexReply r = qv::JudgeHex(count, reply, 4);
    if (!r.ok() || r.value != word) Fail("Error while writing PIC Configuration");
    return count >= 0;
  }
  const int count = Send(qv::PicReadProgram(), reply);
  const qv::HexReply r = qv::JudgeHex(count, reply, 4);
  if (r.ok()) {
    word = static_cast<std::uint16_t>(r.value);
  } else if (!readFailed) {
    // One message for the pass; the word keeps the value it had.
    readFailed = true;
    Fail("Error while reading PIC Configuration");
  }
  return count >= 0;
}

void TActions::PicConfigPass(TActionKind Mode) {
  SetActionCaption(Mode);
  view_.SetLabelText("CONFIGURATION");
  Send(qv::Display2Clear());
  Send(qv::ModePicProgram());
  Send(qv::DisplayConfig());
  Send(qv::PicConfigArea());
  TBufArray& ids = devices_.CfgIds;
  if (ids.size() < kConfigIds) ids.resize(kConfigIds, kPicBlank);
  bool readFailed = false;
  // All four ID words run even after a failed one or an Abort, each wrong word
  // with its own message; a programmer that has fallen silent ends the pass,
  // since every later word would only repeat the same failure.
  for (int k = 0; k < kConfigIds; ++k) {
    pump_.ProcessMessages();
    const bool answered = PicConfigWord(ids[k], Mode, readFailed);
    Send(qv::PicIncrement());
    if (!answered) return;
  }
  if (Aborted) return;
  for (int k = 0; k < kConfigWordSteps; ++k) Send(qv::PicIncrement());
  PicConfigWord(devices_.CfgWord, Mode, readFailed);
  clock_.Sleep(kConfigPauseMs);
}

void TActions::DirectEepromPass(TActionKind Mode) {
  SetActionCaption(Mode);
  view_.SetLabelText("EEPROM MEMORY");
  Send(qv::ModeDirectEeprom());
  TBufArray& buf = devices_.EepBuf;
  const int last = LastIndex(buf);
  StartBar(last);
  Send(qv::Display2Eeprom());
  const bool large = last > kSmallEepromLast;
  std::string reply;
  for (int i = 0; i <= last && NextElement(i, last); ++i) {
    const unsigned byte = buf[i] & 0xFFu;
    if (Mode == akProgram) {
      if (!qv::WriteAcknowledged(Send(qv::DirectWriteEeprom(Index(i), byte, large), reply)))
        Fail("Error while writing EEPROM Memory");
      continue;
    }
    const qv::HexReply r =
        qv::JudgeHex(Send(qv::DirectReadEeprom(Index(i), large), reply), reply, 2);
    if (!r.ok()) {
      Fail("Error while reading EEPROM memory");
    } else if (Mode == akRead) {
      buf[i] = static_cast<std::uint16_t>(r.value);
    } else if (Mode == akVerify && static_cast<unsigned>(r.value) != byte) {
      Fail("Verify error at " + At(i) + " (EEPROM Memory)");
    }
  }
}

}  // namespace kestrel
