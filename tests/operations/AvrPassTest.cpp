#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowRig.h"
#include "support/CommandStream.h"

namespace kestrel {
namespace {

using namespace window_rig;
using Cmds = std::vector<std::string>;
using Reply = HookedCard::Reply;

// Signature bytes at addresses 0, 1, 2 as the chip would give them.
Hook Signature(int b0, int b1, int b2) {
  return [=](const std::string& c) -> std::optional<Reply> {
    if (c == "Y30000000") return Reply("00" + qv::Hex2(b0));
    if (c == "Y30000100") return Reply("00" + qv::Hex2(b1));
    if (c == "Y30000200") return Reply("00" + qv::Hex2(b2));
    return std::nullopt;
  };
}

TEST(CheckSignature, ExpectedChipPassesWithTheExactSequence) {
  ActionsRig rig(20);
  rig.Running(akVerify);
  EXPECT_TRUE(rig.actions.CheckSignature(20, true));
  EXPECT_EQ(rig.Commands(), (Cmds{"M5", "YAC530000", "Y30000200", "Y30000100", "Y30000000"}));
  EXPECT_TRUE(rig.errors.Messages.empty());
  EXPECT_FALSE(rig.actions.Aborted);
}

struct SignatureRow {
  const char* name;
  int code;
  Hook hook;
  bool showProtected;
  bool result;
  std::string message;  // empty: none, and not aborted
};

const SignatureRow kSignatureRows[] = {
    {"SyncWrongEcho", 20, Answer("YAC53", Reply("5301")), true, true, "Sync error: 5301"},
    {"SyncEmpty", 20, Answer("YAC53", Reply("")), true, true, "Sync error: "},
    {"SyncSilent", 20, Answer("YAC53", std::nullopt), true, true, "Sync error: "},
    {"WrongChip", 22, Signature(0x1E, 0x91, 0x03), true, true,
     "Wrong Device!\rRead: AT90S2343\rMust: AT90S2323"},
    {"AllFF", 20, Signature(0xFF, 0xFF, 0xFF), true, true,
     "Wrong Device!\rRead: Unknown device: $FFFFFF\rMust: AT90S8515"},
    {"Card24RejectsAn8535", 24, Signature(0x1E, 0x93, 0x03), true, true,
     "Wrong Device!\rRead: AT90S8535\rMust: AT90S8515"},
    {"Card25AcceptsAn8515", 25, Signature(0x1E, 0x93, 0x01), true, true, ""},
    {"LockedQuiet", 20, Signature(0x00, 0x01, 0x02), false, false, ""},
    {"LockedShown", 20, Signature(0x00, 0x01, 0x02), true, false,
     "Device is protected!\rCan't read, verify or blank check the device."},
    {"SignatureNotHex", 21, Answer("Y300001", Reply("00ZZ")), true, true,
     "Error while reading the device signature"},
    {"SignatureEmpty", 21, Answer("Y300000", Reply("")), true, true,
     "Error while reading the device signature"},
    {"LockFuseNotHex", 22, Answer("Y58", Reply("GG")), true, true,
     "Error while reading the lock and fuse bits"},
};

class SignatureCase : public ::testing::TestWithParam<SignatureRow> {};

TEST_P(SignatureCase, ResultMessageAndAbort) {
  const SignatureRow& row = GetParam();
  ActionsRig rig(row.code);
  rig.hooked.Hook = row.hook;
  rig.Running(akVerify);
  EXPECT_EQ(rig.actions.CheckSignature(row.code, row.showProtected), row.result);
  EXPECT_EQ(rig.errors.Messages, row.message.empty() ? Cmds{} : Cmds{row.message});
  EXPECT_EQ(rig.actions.Aborted, !row.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, SignatureCase, ::testing::ValuesIn(kSignatureRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CheckSignature, AlreadyAbortedStillEnablesAndStopsThere) {
  ActionsRig rig(20);
  rig.Running(akVerify);
  rig.actions.Aborted = true;
  EXPECT_TRUE(rig.actions.CheckSignature(20, true));
  EXPECT_EQ(rig.Commands(), (Cmds{"M5", "YAC530000"}));
}

TEST(CheckSignature, SmallCardsReadLockAndFuseBitsExceptDuringProgram) {
  for (TActionKind kind : {akRead, akProgram}) {
    ActionsRig rig(23);
    // Lock bit 1 programmed (bit 7 = 0), lock bit 2 not, fuse programmed.
    rig.hooked.Hook = Answer("Y58", Reply("007E"));
    rig.boxes.SetChecked(Box::cbLockBit1, false);
    rig.boxes.SetChecked(Box::cbLockBit2, true);
    rig.boxes.SetChecked(Box::cbAvrFuse, false);
    rig.Running(kind);
    rig.actions.CheckSignature(23, true);
    const bool read = kind != akProgram;
    EXPECT_EQ(CountPrefix(rig.Commands(), "Y58"), read ? 1 : 0);
    EXPECT_EQ(rig.boxes.Checked(Box::cbLockBit1), read);
    EXPECT_EQ(rig.boxes.Checked(Box::cbLockBit2), !read);
    EXPECT_EQ(rig.boxes.Checked(Box::cbAvrFuse), read);
  }
}

TEST(SignatureName, KnownAndUnknown) {
  ActionsRig rig(20);
  EXPECT_EQ(rig.actions.SignatureName(0x1E9301), "AT90S8515");
  EXPECT_EQ(rig.actions.SignatureName(0x1E9701), "ATmega103");
  EXPECT_EQ(rig.actions.SignatureName(0), "Unknown device: $000000");
  EXPECT_EQ(AvrSignatureTable().size(), 19u);
}

// Showing the window fills its table with every row, each named by its own.
TEST(SignatureName, WindowTableNamesEveryRow) {
  ActionsRig rig(20);
  rig.actions.AvrSignatures.clear();
  rig.Running(akRead);
  const std::vector<TAvrSignature>& rows = AvrSignatureTable();
  ASSERT_EQ(rig.actions.AvrSignatures.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rig.actions.AvrSignatures[i].Signature, rows[i].Signature) << i + 1;
    EXPECT_EQ(rig.actions.AvrSignatures[i].ChipName, rows[i].ChipName) << i + 1;
    EXPECT_EQ(rig.actions.SignatureName(rows[i].Signature), rows[i].ChipName) << i + 1;
  }
}

TEST(AvrPass, BlankProgramWritesNothingYetRunsEveryWord) {
  ActionsRig rig(22);
  rig.Running(akProgram);
  rig.actions.AvrMemoryPass(maProgram, akProgram);
  Cmds expected = {"dPRG:"};
  for (int i = 0; i <= 1023; ++i) {
    if (i % 16 == 0 || i == 1023) expected.push_back("D" + qv::Hex4(static_cast<unsigned>(i)));
  }
  EXPECT_EQ(rig.Commands(), expected);
  EXPECT_EQ(rig.view.Done, 1023);
}

TEST(AvrPass, WritesPauseAndRoundTripThroughTheCard) {
  ActionsRig rig(20);
  TDevices& d = rig.devices;
  for (std::size_t i = 0; i < d.ProgBuf.size(); ++i) d.ProgBuf[i] = (i % 5 == 0) ? 0xFFFF : i * 3;
  d.DataBuf.assign(d.DataBuf.size(), 0xFF);
  const TDevices before = d;
  rig.Running(akProgram);
  ASSERT_TRUE(rig.actions.CheckSignature(20, true));
  const std::int64_t t0 = rig.clock.NowMs();
  rig.actions.AvrMemoryPass(maData, akProgram);
  // One write and a 4 ms pause per byte, $FF bytes included.
  EXPECT_GE(rig.clock.NowMs() - t0, 512 * 4);
  rig.actions.AvrMemoryPass(maProgram, akProgram);
  const Cmds sent = rig.Commands();
  EXPECT_EQ(CountPrefix(sent, "YC0"), 512);
  EXPECT_EQ(CountPrefix(sent, "Y40"), 4096 - 820);
  EXPECT_EQ(CountPrefix(sent, "Y48"), 4096 - 820);
  for (TActionKind mode : {akVerify, akRead}) {
    rig.actions.AvrMemoryPass(maProgram, mode);
    rig.actions.AvrMemoryPass(maData, mode);
  }
  EXPECT_TRUE(rig.errors.Messages.empty()) << rig.errors.Messages.front();
  EXPECT_EQ(d.ProgBuf, before.ProgBuf);
  EXPECT_EQ(d.DataBuf, before.DataBuf);
}

struct AvrFailure {
  const char* name;
  std::function<void(ActionsRig&)> setUp;
  TMemoryArea area;
  TActionKind mode;
  std::string message;
  const char*
      stream;  // stream::Condensed of the pass: what goes out up to the failure and after it
};

const AvrFailure kAvrFailures[] = {
    {"ProgramWrite",
     [](ActionsRig& r) {
       r.devices.ProgBuf[0] = 0x1234;
       r.hooked.Hook = Answer("Y48", Reply("48"));
     },
     maProgram, akProgram, "Error while writing program memory",
     "dPRG: D0000 Y40000034 +4ms Y48000012 +4ms"},
    {"ProgramWriteLowByte",
     [](ActionsRig& r) {
       r.devices.ProgBuf[0] = 0x1234;
       r.hooked.Hook = Answer("Y40", Reply("40"));
     },
     maProgram, akProgram, "Error while writing program memory",
     "dPRG: D0000 Y40000034 +4ms Y48000012 +4ms"},
    {"ProgramReadHighShort", [](ActionsRig& r) { r.hooked.Hook = Answer("Y28", Reply("28")); },
     maProgram, akRead, "Error while reading program memory", "dPRG: D0000 Y28000000 Y20000000"},
    {"ProgramReadLowShort", [](ActionsRig& r) { r.hooked.Hook = Answer("Y20", Reply("20F")); },
     maProgram, akRead, "Error while reading program memory", "dPRG: D0000 Y28000000 Y20000000"},
    {"ProgramReadNotHex", [](ActionsRig& r) { r.hooked.Hook = Answer("Y28", Reply("28XX")); },
     maProgram, akVerify, "Error while reading program memory", "dPRG: D0000 Y28000000 Y20000000"},
    {"BlankCheck", [](ActionsRig& r) { r.card->Prog()[9] = 0x0000; }, maProgram, akBlankCheck,
     "Device not blank at $0009", "dPRG: (Y28 Y20) x 10 D x 1"},
    {"ProgramVerify", [](ActionsRig& r) { r.devices.ProgBuf[10] = 0x1111; }, maProgram, akVerify,
     "Verify error at $000A (Program Memory)", "dPRG: (Y28 Y20) x 11 D x 1"},
    {"DataWrite", [](ActionsRig& r) { r.hooked.Hook = Answer("YC0", std::nullopt); }, maData,
     akProgram, "Error while writing data memory", "dDAT: D0000 YC00000FF +154ms"},
    {"DataRead", [](ActionsRig& r) { r.hooked.Hook = Answer("YA0", Reply("A0")); }, maData, akRead,
     "Error while reading data memory", "dDAT: D0000 YA0000000"},
    {"DataVerifyTakesTheLowByteOfTheReply",
     [](ActionsRig& r) {
       r.devices.DataBuf[0] = 0x13;
       r.hooked.Hook = Answer("YA0", Reply("3F12"));
     },
     maData, akVerify, "Verify error at $0000 (Data Memory)", "dDAT: D0000 YA0000000"},
    {"DataVerify", [](ActionsRig& r) { r.devices.DataBuf[3] = 0x0142; }, maData, akVerify,
     "Verify error at $0003 (Data Memory)", "dDAT: YA0 x 4 D x 1"},
};

class AvrPassFailure : public ::testing::TestWithParam<AvrFailure> {};

TEST_P(AvrPassFailure, ShowsItsMessageOnceAndAborts) {
  const AvrFailure& row = GetParam();
  ActionsRig rig(20);
  rig.Running(row.mode);
  ASSERT_TRUE(rig.actions.CheckSignature(20, true));
  row.setUp(rig);
  const std::size_t from = rig.sim.TimedCommands().size();
  rig.actions.AvrMemoryPass(row.area, row.mode);
  EXPECT_EQ(rig.errors.Messages, Cmds{row.message});
  EXPECT_TRUE(rig.actions.Aborted);
  EXPECT_EQ(stream::Condensed(rig.sim.TimedCommands(), from, rig.clock.NowUs()), row.stream);
}

INSTANTIATE_TEST_SUITE_P(Rows, AvrPassFailure, ::testing::ValuesIn(kAvrFailures),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AvrPass, DataVerifyComparesTheLowByteOnly) {
  ActionsRig rig(20);
  rig.devices.DataBuf[0] = 0x01FF;  // the card holds $FF
  rig.Running(akVerify);
  ASSERT_TRUE(rig.actions.CheckSignature(20, true));
  rig.actions.AvrMemoryPass(maData, akVerify);
  EXPECT_TRUE(rig.errors.Messages.empty());
}

TEST(AvrPass, Qv2000GetsNoSecondField) {
  qvsim::SimConfig qv;
  qv.stamp = {0x10, 0x10, 0x04};
  ActionsRig rig(20, qv);
  rig.Running(akRead);
  rig.actions.AvrMemoryPass(maData, akRead);
  rig.actions.AvrMemoryPass(maProgram, akRead);
  for (const std::string& c : rig.Commands()) EXPECT_NE(c.front(), 'd') << c;
}

}  // namespace
}  // namespace kestrel
