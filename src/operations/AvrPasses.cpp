#include <string>

#include "common/Hex.h"
#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"
#include "state/Boxes.h"

namespace kestrel {

namespace {

constexpr int kWritePauseMs = 4;
constexpr std::uint16_t kAvrBlank = 0xFFFF;

bool Carries4(int count, const std::string& reply) {
  return passes::Carries(count, reply, qv::kWordReplyLen);
}

}  // namespace

using passes::At;
using passes::Index;

const std::vector<TAvrSignature>& AvrSignatureTable() {
  static const std::vector<TAvrSignature> table{
      {0x1E9001, "AT90S1200"}, {0x1E9003, "ATtiny10"},  {0x1E9004, "ATtiny11"},
      {0x1E9005, "ATtiny12"},  {0x1E9101, "AT90S2313"}, {0x1E9102, "AT90S2323"},
      {0x1E9103, "AT90S2343"}, {0x1E9105, "AT90S2333"}, {0x1E9106, "ATtiny22"},
      {0x1E9107, "ATtiny28"},  {0x1E9201, "AT90S4414"}, {0x1E9202, "AT90S4434"},
      {0x1E9203, "AT90S4433"}, {0x1E9301, "AT90S8515"}, {0x1E9303, "AT90S8535"},
      {0x1E9304, "AT90S8534"}, {0x1E9401, "ATmega161"}, {0x1E9601, "ATmega603"},
      {0x1E9701, "ATmega103"},
  };
  return table;
}

bool TActions::CheckSignature(int Device, bool ShowProtected) {
  const DeviceInfo* dev = FindDevice(Device);
  const std::vector<TAvrSignature>& table =
      AvrSignatures.empty() ? AvrSignatureTable() : AvrSignatures;
  const int row = dev != nullptr ? dev->SignatureRow : 0;
  const std::int32_t expected =
      row >= 1 && row <= static_cast<int>(table.size()) ? table[row - 1].Signature : -1;

  std::string reply;
  Send(qv::ModeAvrProgram());
  const int count = Send(qv::AvrProgrammingEnable(), reply);
  if (!qv::ReplyIs(count, reply, "5300")) Fail("Sync error: " + reply);
  if (Aborted) return true;

  if (IsSmallAvr(Device) && ActionKind != akProgram) {
    Send(qv::AvrReadLockFuse(), reply);
    const std::optional<int> v = qv::HexValue(reply);
    if (!v) {
      Fail("Error while reading the lock and fuse bits");
      return true;
    }
    // A programmed bit reads 0.
    boxes_.SetChecked(Box::cbLockBit1, (*v & 0x80) == 0);
    boxes_.SetChecked(Box::cbLockBit2, (*v & 0x40) == 0);
    boxes_.SetChecked(Box::cbAvrFuse, (*v & 0x01) == 0);
  }

  std::int32_t sig = 0;
  for (unsigned address : {2u, 1u, 0u}) {
    Send(qv::AvrReadSignature(address), reply);
    const std::optional<int> v = qv::HexValue(reply);
    if (!v) {
      Fail("Error while reading the device signature");
      return true;
    }
    // The first two digits echo the instruction's $00; the byte is the rest.
    sig |= (*v & 0xFF) << (8 * (2 - address));
  }
  if (sig == expected) return true;
  if (sig == kLockedSignature) {
    if (ShowProtected) Fail("Device is protected!\rCan't read, verify or blank check the device.");
    return false;
  }
  Fail("Wrong Device!\rRead: " + SignatureName(sig) + "\rMust: " + SignatureName(expected));
  return true;
}

std::string TActions::SignatureName(std::int32_t Sig) const {
  const std::vector<TAvrSignature>& table =
      AvrSignatures.empty() ? AvrSignatureTable() : AvrSignatures;
  for (const TAvrSignature& row : table) {
    if (row.Signature == Sig) return row.ChipName;
  }
  return "Unknown device: $" + HexText(static_cast<std::uint32_t>(Sig), 6);
}

void TActions::AvrMemoryPass(TMemoryArea Area, TActionKind Mode) {
  SetActionCaption(Mode);
  if (Area != maProgram && Area != maData) return;
  const bool program = Area == maProgram;
  TBufArray& buf = program ? devices_.ProgBuf : devices_.DataBuf;
  ShowStep(program ? "PROGRAM MEMORY" : "DATA MEMORY");
  const int last = passes::LastIndex(buf);
  StartBar(last);
  Send(program ? qv::Display2Program() : qv::Display2Data());
  std::string reply;
  std::string low;
  for (int i = 0; i <= last && NextElement(i, last); ++i) {
    const unsigned a = Index(i);
    if (program && Mode == akProgram) {
      const std::uint16_t w = buf[i];
      if (w == kAvrBlank) continue;  // the erased chip holds it already
      const int c1 = Send(qv::AvrWriteProgramLow(a, w & 0xFFu), low);
      clock_.Sleep(kWritePauseMs);
      const int c2 = Send(qv::AvrWriteProgramHigh(a, w >> 8), reply);
      clock_.Sleep(kWritePauseMs);
      if (!Carries4(c1, low) || !Carries4(c2, reply)) Fail("Error while writing program memory");
    } else if (program) {
      const int ch = Send(qv::AvrReadProgramHigh(a), reply);
      const int cl = Send(qv::AvrReadProgramLow(a), low);
      const qv::HexReply h = qv::JudgeHex(ch, reply, qv::kWordReplyLen);
      const qv::HexReply l = qv::JudgeHex(cl, low, qv::kWordReplyLen);
      if (!h.ok() || !l.ok()) {
        Fail("Error while reading program memory");
        continue;
      }
      const auto word = static_cast<std::uint16_t>((h.value & 0xFF) << 8 | (l.value & 0xFF));
      if (Mode == akRead) {
        buf[i] = word;
      } else if (Mode == akBlankCheck && word != kAvrBlank) {
        Fail("Device not blank at " + At(i));
      } else if (Mode == akVerify && word != buf[i]) {
        Fail("Verify error at " + At(i) + " (Program Memory)");
      }
    } else if (Mode == akProgram) {
      const int c = Send(qv::AvrWriteEeprom(a, buf[i] & 0xFFu), reply);
      clock_.Sleep(kWritePauseMs);
      if (!Carries4(c, reply)) Fail("Error while writing data memory");
    } else {
      const qv::HexReply r = qv::JudgeHex(Send(qv::AvrReadEeprom(a), reply), reply, 4);
      if (!r.ok()) {
        Fail("Error while reading data memory");
        continue;
      }
      const unsigned byte = static_cast<unsigned>(r.value) & 0xFFu;
      if (Mode == akRead) {
        buf[i] = static_cast<std::uint16_t>(byte);
      } else if (Mode == akVerify && byte != (buf[i] & 0xFFu)) {
        Fail("Verify error at " + At(i) + " (Data Memory)");
      }
    }
  }
}

}  // namespace kestrel
