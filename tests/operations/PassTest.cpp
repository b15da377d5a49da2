#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WindowRig.h"
#include "support/CommandStream.h"

namespace kestrel {
namespace {

using namespace window_rig;
using Cmds = std::vector<std::string>;
using Reply = HookedCard::Reply;

TEST(PicPass, BlankProgramSendsOnlyAddressStepsAndDisplayAddresses) {
  ActionsRig rig(10);
  rig.Running(akProgram);
  rig.actions.PicMemoryPass(maProgram, akProgram);
  Cmds expected = {"M2", "dPRG:"};
  for (int i = 0; i <= 1023; ++i) {
    if (i % 16 == 0 || i == 1023) expected.push_back("D" + qv::Hex4(static_cast<unsigned>(i)));
    expected.push_back("I");
  }
  EXPECT_EQ(rig.Commands(), expected);
  EXPECT_EQ(rig.view.Label, "PROGRAM MEMORY");
  EXPECT_EQ(rig.view.Caption, "PROGRAMMING DEVICE");
  EXPECT_EQ(rig.view.Total, 1023);
  EXPECT_EQ(rig.view.Done, 1023);
  EXPECT_TRUE(rig.view.BarVisible);
}

TEST(PicPass, EveryAreaRoundTripsThroughTheCard) {
  ActionsRig rig(10);
  TDevices& d = rig.devices;
  for (std::size_t i = 0; i < d.ProgBuf.size(); ++i) d.ProgBuf[i] = (i * 7) & 0x3FFF;
  for (std::size_t i = 0; i < d.DataBuf.size(); ++i) d.DataBuf[i] = 0xFF - i;
  for (std::size_t i = 0; i < d.EepBuf.size(); ++i) d.EepBuf[i] = (i * 3) & 0xFF;
  d.CfgIds = {1, 2, 3, 0x3FFF};
  d.CfgWord = 0x3FF1;
  const TDevices before = d;
  rig.Running(akProgram);
  rig.actions.PicMemoryPass(maProgram, akProgram);
  rig.actions.PicMemoryPass(maData, akProgram);
  rig.actions.PicMemoryPass(maConfig, akProgram);
  rig.actions.DirectEepromPass(akProgram);
  const Cmds written = rig.Commands();
  EXPECT_EQ(CountPrefix(written, "L01"), 64);  // $FF bytes too
  EXPECT_EQ(CountPrefix(written, "W"), 2048);
  for (TActionKind mode : {akVerify, akRead}) {
    rig.actions.PicMemoryPass(maProgram, mode);
    rig.actions.PicMemoryPass(maData, mode);
    rig.actions.DirectEepromPass(mode);
  }
  d.CfgIds = {0, 0, 0, 0};
  d.CfgWord = 0;
  rig.actions.PicMemoryPass(maConfig, akRead);
  EXPECT_TRUE(rig.errors.Messages.empty()) << rig.errors.Messages.front();
  EXPECT_FALSE(rig.actions.Aborted);
  EXPECT_EQ(d.ProgBuf, before.ProgBuf);
  EXPECT_EQ(d.DataBuf, before.DataBuf);
  EXPECT_EQ(d.EepBuf, before.EepBuf);
  EXPECT_EQ(d.CfgIds, before.CfgIds);
  EXPECT_EQ(d.CfgWord, before.CfgWord);
  EXPECT_EQ(rig.card->Prog()[7], 49);
}

TEST(PicPass, ConfigurationAreaSequence) {
  ActionsRig rig(10);
  rig.Running(akRead);
  rig.actions.PicMemoryPass(maConfig, akRead);
  EXPECT_EQ(rig.Commands(), (Cmds{"d    ", "M2", "DCFG ", "P003FFF", "R04", "I", "R04", "I", "R04",
                                  "I", "R04", "I", "I", "I", "I", "R04"}));
  EXPECT_EQ(rig.view.Label, "CONFIGURATION");
}

TEST(PicPass, VerifyMismatchStepsOnAndStopsBeforeTheNextWord) {
  ActionsRig rig(10);
  rig.devices.ProgBuf[5] = 0x1234;
  rig.Running(akVerify);
  rig.actions.PicMemoryPass(maProgram, akVerify);
  EXPECT_EQ(rig.errors.Messages, Cmds{"Verify error at $0005 (Program Memory)"});
  const Cmds sent = rig.Commands();
  EXPECT_EQ(CountPrefix(sent, "R04"), 6);
  EXPECT_EQ(sent.back(), "I");
}

TEST(PicPass, EveryFailedIdWordWriteIsReportedAndTheConfigurationWordIsNotWritten) {
  ActionsRig rig(10);
  rig.hooked.Hook = Answer("L00", Reply("0000"));
  rig.devices.CfgIds = {1, 2, 3, 4};
  rig.Running(akProgram);
  const std::int64_t t0 = rig.clock.NowMs();
  rig.actions.PicMemoryPass(maConfig, akProgram);
  EXPECT_EQ(rig.errors.Messages, Cmds(4, "Error while writing PIC Configuration"));
  EXPECT_TRUE(rig.actions.Aborted);
  EXPECT_EQ(rig.Commands(), (Cmds{"d    ", "M2", "DCFG ", "P003FFF", "L000001", "I", "L000002", "I",
                                  "L000003", "I", "L000004", "I"}));
  EXPECT_LT(rig.clock.NowMs() - t0, 200);  // no closing pause
}

TEST(PicPass, SilentProgrammerEndsTheConfigurationPassWithOneMessage) {
  ActionsRig rig(10);
  rig.hooked.Hook = Answer("L00", Reply());
  rig.devices.CfgIds = {1, 2, 3, 4};
  rig.Running(akProgram);
  rig.actions.PicMemoryPass(maConfig, akProgram);
  EXPECT_EQ(rig.errors.Messages, Cmds{"Error while writing PIC Configuration"});
  EXPECT_TRUE(rig.actions.Aborted);
  EXPECT_EQ(rig.Commands(), (Cmds{"d    ", "M2", "DCFG ", "P003FFF", "L000001", "I"}));
}

TEST(PicPass, AbortDuringTheIdWordsLetsThemFinish) {
  ActionsRig rig(10);
  rig.Running(akRead);
  int pumps = 0;
  rig.loop.SetAction([&] {
    if (++pumps == 2) rig.actions.ButCancelClick();
  });
  rig.actions.PicMemoryPass(maConfig, akRead);
  // The four ID words, not the configuration word.
  EXPECT_EQ(CountPrefix(rig.Commands(), "R04"), 4);
  EXPECT_TRUE(rig.errors.Messages.empty());
}

TEST(PicPass, FailedConfigurationReadIsShownOnceAndKeepsTheWords) {
  ActionsRig rig(10);
  rig.hooked.Hook = Answer("R04", Reply("12"));
  rig.devices.CfgIds = {1, 2, 3, 4};
  rig.devices.CfgWord = 0x3FF9;
  rig.Running(akRead);
  rig.actions.PicMemoryPass(maConfig, akRead);
  EXPECT_EQ(rig.errors.Messages, Cmds{"Error while reading PIC Configuration"});
  EXPECT_TRUE(rig.actions.Aborted);
  EXPECT_EQ(rig.devices.CfgIds, (TBufArray{1, 2, 3, 4}));
  EXPECT_EQ(rig.devices.CfgWord, 0x3FF9);
}

TEST(PicPass, LargeEepromUsesLowerCaseLetters) {
  ActionsRig rig(10);
  rig.devices.EepBuf.assign(4096, 0xA5);
  rig.hooked.Hook = [](const std::string& c) -> std::optional<Reply> {
    if (c[0] == 'w') return Reply("");
    if (c[0] == 'g') return Reply("A5");
    return std::nullopt;
  };
  rig.Running(akProgram);
  rig.actions.DirectEepromPass(akProgram);
  rig.actions.DirectEepromPass(akVerify);
  const Cmds sent = rig.Commands();
  EXPECT_EQ(CountPrefix(sent, "w"), 4096);
  EXPECT_EQ(CountPrefix(sent, "g"), 4096);
  EXPECT_EQ(sent[3], "w0000A5");
  EXPECT_TRUE(rig.errors.Messages.empty());
}

// One row per message of the PIC and direct EEPROM passes.
struct FailureRow {
  const char* name;
  int code;
  std::function<void(ActionsRig&)> setUp;
  std::function<void(TActions&)> pass;
  std::string message;
  const char*
      stream;  // stream::Condensed of the pass: what goes out up to the failure and after it
};

void PicRun(TActions& a, TMemoryArea area, TActionKind mode) { a.PicMemoryPass(area, mode); }

const FailureRow kPicFailures[] = {
    {"ProgramWrite", 10,
     [](ActionsRig& r) {
       r.devices.ProgBuf[0] = 0x1234;
       r.hooked.Hook = Answer("L00", Reply("1235"));
     },
     [](TActions& a) { PicRun(a, maProgram, akProgram); }, "Error while writing PIC program memory",
     "M2 dPRG: D0000 L001234 I"},
    {"ProgramReadShort", 10, [](ActionsRig& r) { r.hooked.Hook = Answer("R04", Reply("3FF")); },
     [](TActions& a) { PicRun(a, maProgram, akRead); }, "Error while reading program memory",
     "M2 dPRG: D0000 R04"},
    {"ProgramReadNotHex", 10, [](ActionsRig& r) { r.hooked.Hook = Answer("R04", Reply("3FZF")); },
     [](TActions& a) { PicRun(a, maProgram, akVerify); }, "Error while reading program memory",
     "M2 dPRG: D0000 R04"},
    {"BlankCheck", 10, [](ActionsRig& r) { r.card->Prog()[3] = 0; },
     [](TActions& a) { PicRun(a, maProgram, akBlankCheck); }, "Device not blank at $0003",
     "M2 dPRG: (R04 I) x 4 D x 1"},
    {"ProgramVerify", 10, [](ActionsRig& r) { r.devices.ProgBuf[10] = 0; },
     [](TActions& a) { PicRun(a, maProgram, akVerify); }, "Verify error at $000A (Program Memory)",
     "M2 dPRG: (R04 I) x 11 D x 1"},
    {"DataWrite", 10, [](ActionsRig& r) { r.hooked.Hook = Answer("L01", Reply("00FE")); },
     [](TActions& a) { PicRun(a, maData, akProgram); }, "Error while writing PIC data memory",
     "M2 dDAT: D0000 L0100FF I"},
    {"DataRead", 10, [](ActionsRig& r) { r.hooked.Hook = Answer("R05", std::nullopt); },
     [](TActions& a) { PicRun(a, maData, akRead); }, "Error while reading data memory",
     "M2 dDAT: D0000 R05 +30ms"},
    {"DataVerifyTakesTheLowByteOfTheReply", 10,
     [](ActionsRig& r) {
       r.devices.DataBuf[0] = 0x13;
       r.hooked.Hook = Answer("R05", Reply("3F12"));
     },
     [](TActions& a) { PicRun(a, maData, akVerify); }, "Verify error at $0000 (Data Memory)",
     "M2 dDAT: D0000 R05 I"},
    {"DataVerify", 10, [](ActionsRig& r) { r.devices.DataBuf[2] = 0x12; },
     [](TActions& a) { PicRun(a, maData, akVerify); }, "Verify error at $0002 (Data Memory)",
     "M2 dDAT: (R05 I) x 3 D x 1"},
    {"ConfigWrite", 10, [](ActionsRig& r) { r.hooked.Hook = AnswerNth("L00", 4, Reply("0000")); },
     [](TActions& a) { PicRun(a, maConfig, akProgram); }, "Error while writing PIC Configuration",
     "d____ M2 DCFG_ P003FFF (L00 I) x 4 I x 3 L003FFF +200ms"},
    {"EepromWrite", 10, [](ActionsRig& r) { r.hooked.Hook = Answer("W", Reply("00")); },
     [](TActions& a) { a.DirectEepromPass(akProgram); }, "Error while writing EEPROM Memory",
     "M3 dEEP: D0000 W0000FF"},
    {"EepromRead", 10, [](ActionsRig& r) { r.hooked.Hook = Answer("G", Reply("F")); },
     [](TActions& a) { a.DirectEepromPass(akRead); }, "Error while reading EEPROM memory",
     "M3 dEEP: D0000 G0000"},
    {"EepromVerify", 10, [](ActionsRig& r) { r.devices.EepBuf[4] = 0; },
     [](TActions& a) { a.DirectEepromPass(akVerify); }, "Verify error at $0004 (EEPROM Memory)",
     "M3 dEEP: G x 5 D x 1"},
};

class PicFailure : public ::testing::TestWithParam<FailureRow> {};

TEST_P(PicFailure, ShowsItsMessageOnceAndAborts) {
  const FailureRow& row = GetParam();
  ActionsRig rig(row.code);
  row.setUp(rig);
  rig.Running();
  const std::size_t from = rig.sim.TimedCommands().size();
  row.pass(rig.actions);
  EXPECT_EQ(rig.errors.Messages, Cmds{row.message});
  EXPECT_TRUE(rig.actions.Aborted);
  EXPECT_EQ(stream::Condensed(rig.sim.TimedCommands(), from, rig.clock.NowUs()), row.stream);
}

INSTANTIATE_TEST_SUITE_P(Rows, PicFailure, ::testing::ValuesIn(kPicFailures),
                         [](const auto& p) { return std::string(p.param.name); });

// Of a data read's reply only the low byte is the data.
TEST(PicPass, DataReadKeepsTheLowByte) {
  for (const auto& [reply, byte] : {std::pair{"3F12", 0x12}, std::pair{"00A5", 0xA5}}) {
    ActionsRig rig(10);
    rig.hooked.Hook = Answer("R05", Reply(reply));
    rig.Running(akRead);
    rig.actions.PicMemoryPass(maData, akRead);
    EXPECT_EQ(rig.devices.DataBuf, TBufArray(rig.devices.DataBuf.size(), byte)) << reply;
    EXPECT_TRUE(rig.errors.Messages.empty());
  }
}

TEST(PicPass, StartedAbortedSendsItsOpeningCommandsOnly) {
  ActionsRig rig(10);
  rig.Running();
  rig.actions.Aborted = true;
  rig.actions.PicMemoryPass(maData, akRead);
  rig.actions.DirectEepromPass(akRead);
  EXPECT_EQ(rig.Commands(), (Cmds{"M2", "dDAT:", "M3", "dEEP:"}));
}

}  // namespace
}  // namespace kestrel
