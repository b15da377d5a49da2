// Every card type against its emulated card: program, read back, erase, blank
// check, verify, and the Read and Program edge cases that the boxes and the
// card's state decide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardRig.h"
#include "devices/DeviceCatalogue.h"
#include "link/QvCommands.h"
#include "support/KnownImage.h"

namespace kestrel::cardtest {
namespace {

const int kAllCards[] = {10, 11, 12, 15, 20, 21, 22, 23, 24, 25};

struct Image {
  TBufArray prog, data, eep, ids;
  std::uint16_t cfg = 0;
};

Image Take(const TDevices& d) { return {d.ProgBuf, d.DataBuf, d.EepBuf, d.CfgIds, d.CfgWord}; }

void Clear(TDevices& d) {
  for (TBufArray* b : {&d.ProgBuf, &d.DataBuf, &d.EepBuf, &d.CfgIds}) {
    std::fill(b->begin(), b->end(), 0);
  }
  d.CfgWord = 0;
}

class EveryCard : public ::testing::TestWithParam<int> {};

TEST_P(EveryCard, ProgramsABlankCardAndReadsEveryMemoryBack) {
  CardRig r(GetParam());
  r.SetBoxes(true, true, true, true);
  r.boxes.SetChecked(Box::cbVerify, true);
  LoadKnownImage(r.devices, r.main.Device);
  const Image written = Take(r.devices);

  const auto sent = r.Execute(akProgram);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{});
  EXPECT_FALSE(r.actions.Aborted);
  EXPECT_FALSE(r.view.Hung);
  EXPECT_EQ(r.view.Labels.back(), "READY");
  // Automatic verify read every word of program memory back.
  const std::string readWord = IsPicDevice(GetParam()) ? "R04" : "Y20";
  EXPECT_GE(CountPrefix(sent, readWord), static_cast<int>(written.prog.size()));
  EXPECT_EQ(r.card->Prog(), written.prog);
  EXPECT_EQ(r.card->Eep(), written.eep);

  Clear(r.devices);
  r.Execute(akRead);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{});
  EXPECT_EQ(r.view.Labels.back(), "READY");
  EXPECT_EQ(r.devices.ProgBuf, written.prog);
  EXPECT_EQ(r.devices.DataBuf, written.data);
  EXPECT_EQ(r.devices.EepBuf, written.eep);
  if (IsPicDevice(GetParam())) {
    EXPECT_EQ(r.devices.CfgIds, written.ids);
    EXPECT_EQ(r.devices.CfgWord, written.cfg);
  }
  // The grids show what was read.
  GridModel& eGrid = r.window.Grid(GridId::eGrid);
  ASSERT_EQ(eGrid.ValueCount(), written.eep.size());
  for (std::size_t i = 0; i < written.eep.size(); ++i) ASSERT_EQ(eGrid.Value(i), written.eep[i]);
}

TEST_P(EveryCard, BlankCheckPassesAfterAnEraseOnly) {
  CardRig r(GetParam());
  r.SetBoxes(true, false, false, false);
  r.card->Prog()[0x25] = 0x0123;
  r.Execute(akBlankCheck);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{"Device not blank at $0025"});
  EXPECT_TRUE(r.actions.Aborted);

  r.errors.Messages.clear();
  r.Execute(akErase);
  r.Execute(akBlankCheck);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{});
  EXPECT_EQ(r.view.Labels.back(), "READY");
}

TEST_P(EveryCard, VerifyStopsAtTheFirstDifference) {
  CardRig r(GetParam());
  r.SetBoxes(true, true, false, true);
  LoadKnownImage(r.devices, r.main.Device);
  r.card->Prog() = r.devices.ProgBuf;
  r.card->Data() = r.devices.DataBuf;
  r.card->Eep() = r.devices.EepBuf;
  r.devices.ProgBuf[0x41] ^= 0x0100;
  r.devices.ProgBuf[0x42] ^= 0x0100;
  r.Execute(akVerify);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{"Verify error at $0041 (Program Memory)"});
  EXPECT_TRUE(r.actions.Aborted);
  EXPECT_NE(r.view.Labels.back(), "READY");

  r.errors.Messages.clear();
  r.devices.ProgBuf = r.card->Prog();
  r.devices.DataBuf[0x11] ^= 0x01;
  r.Execute(akVerify);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{"Verify error at $0011 (Data Memory)"});
}

INSTANTIATE_TEST_SUITE_P(Cards, EveryCard, ::testing::ValuesIn(kAllCards),
                         [](const auto& p) { return "Card" + std::to_string(p.param); });

// Card 10's EEPROM is on the contacts: Verify covers it too.
TEST(DirectEepromCard, VerifyComparesTheEeprom) {
  CardRig r(10);
  r.SetBoxes(false, false, false, true);
  LoadKnownImage(r.devices, r.main.Device);
  r.card->Eep() = r.devices.EepBuf;
  r.devices.EepBuf[0x7FE] ^= 0x80;
  r.Execute(akVerify);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{"Verify error at $07FE (EEPROM Memory)"});
}

// Cards 24 and 25: the loader's lock bits stay, so the signature check that
// follows an EEPROM-only program finds the controller locked.
TEST(LoaderAvrCard, EepromOnlyProgramEndsAtTheLockedController) {
  for (int code : {24, 25}) {
    CardRig r(code);
    r.SetBoxes(false, false, false, true);
    LoadKnownImage(r.devices, r.main.Device);
    const auto sent = r.Execute(akProgram);
    EXPECT_EQ(r.errors.Messages,
              std::vector<std::string>{
                  "Device is protected!\rCan't read, verify or blank check the device."})
        << code;
    EXPECT_TRUE(r.actions.Aborted);
    EXPECT_EQ(r.card->Eep(), r.devices.EepBuf) << code;
    EXPECT_TRUE(r.card->HasLoader());
    EXPECT_TRUE(r.card->LockBit1() && r.card->LockBit2());
    EXPECT_EQ(CountPrefix(sent, "YC0"), 0);
  }
}

struct ProtectedCase {
  const char* name;
  bool warnings;
  int answer;
  bool eepromRead;  // the operation went on to the EEPROM
  int boxes;        // warning boxes asked
};

class ProtectedPic : public ::testing::TestWithParam<ProtectedCase> {};

// A code-protected card 10: the controller memories are not read, the
// EEPROM is unless the warning is answered with Abort.
TEST_P(ProtectedPic, ReadAsksOnlyWithWarningsOn) {
  const ProtectedCase& c = GetParam();
  CardRig r(10);
  r.SetBoxes(true, true, true, true);
  r.boxes.SetChecked(Box::cbWarnEnable, c.warnings);
  r.dialogs.Answer = c.answer;
  r.card->ConfigWord() = 0x3FC1;  // code protection on
  FillPattern(r.card->Eep(), 0xFF, 9);
  const TBufArray progBefore = r.devices.ProgBuf;
  const auto sent = r.Execute(akRead);
  EXPECT_EQ(static_cast<int>(r.dialogs.Texts.size()), c.boxes);
  if (c.boxes > 0) {
    EXPECT_EQ(r.dialogs.Texts[0], "Warning!: Controller is protected! \rcan't read contents.");
  }
  EXPECT_EQ(r.devices.CfgWord, 0x3FC1);
  EXPECT_EQ(r.devices.ProgBuf, progBefore);
  EXPECT_EQ(SentCount(sent, "M3"), c.eepromRead ? 1 : 0);
  EXPECT_EQ(r.devices.EepBuf == r.card->Eep(), c.eepromRead);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedPic,
                         ::testing::Values(ProtectedCase{"WarningsOnOk", true, mrOK, true, 1},
                                           ProtectedCase{"WarningsOnAbort", true, mrAbort, false,
                                                         1},
                                           ProtectedCase{"WarningsOff", false, mrAbort, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The loader destroys the controller's program: Abort at the warning leaves
// the card as it was.
TEST(LoaderCards, ReadWarningAbortTouchesNothing) {
  for (int code : {11, 12, 15, 20, 21, 22, 23, 24, 25}) {
    CardRig r(code);
    r.SetBoxes(true, true, true, true);
    r.dialogs.Answer = mrAbort;
    r.card->Prog()[3] = 0x0155;
    const TBufArray progBefore = r.devices.ProgBuf;
    const auto sent = r.Execute(akRead);
    ASSERT_EQ(r.dialogs.Texts.size(), 1u) << code;
    EXPECT_EQ(r.dialogs.Texts[0], "Warning!: Contents of controller will be lost\r\r");
    EXPECT_TRUE(r.actions.Aborted);
    EXPECT_EQ(r.card->Prog()[3], 0x0155) << code;
    EXPECT_FALSE(r.card->HasLoader());
    EXPECT_EQ(r.devices.ProgBuf, progBefore);
    EXPECT_EQ(SentCount(sent, "ErA") + SentCount(sent, "YAC800000"), 0) << code;
    EXPECT_EQ(CountPrefix(sent, "R04") + CountPrefix(sent, "Y20"), 0) << code;
    EXPECT_EQ(r.errors.Messages, std::vector<std::string>{});
  }
}

// With no box selecting anything, only the closing commands reach the programmer.
TEST(NoBoxes, VerifySendsNothingAndEndsReady) {
  for (int code : {10, 11, 15}) {
    CardRig r(code);
    r.SetBoxes(false, false, false, false);
    const auto sent = r.Execute(akVerify);
    EXPECT_EQ(sent, (std::vector<std::string>{"M0", "D----", "d    "})) << code;
    EXPECT_EQ(r.view.Labels.back(), "READY");
  }
}

// Program with nothing selected still leaves card 10's memo line.
TEST(DirectEepromCard, ProgramWritesTheMemoLineWhateverTheBoxes) {
  CardRig r(10);
  r.SetBoxes(false, false, false, false);
  r.devices.CfgWord = 0x3FF9;
  r.devices.ShowPicConfig();
  const auto sent = r.Execute(akProgram);
  r.devices.ReadPicConfig();
  EXPECT_EQ(r.memo.Lines, std::vector<std::string>{"CFG: " + qv::Hex4(r.devices.CfgWord)});
  EXPECT_EQ(sent, (std::vector<std::string>{"M0", "D----", "d    "}));
}

}  // namespace
}  // namespace kestrel::cardtest

namespace kestrel::cardtest {
namespace {

// The link dropped by the keep-alive while the warning box was open: the
// operation ends at its next step with one message.
TEST(LinkLostInABox, ReadEndsWithOneMessage) {
  CardRig r(11);
  r.SetBoxes(true, true, true, true);
  r.dialogs.WhileShown = [&r] {
    r.sim.Config().missKeepAlives = 2;
    r.loop.RunFor(2500);
  };
  ASSERT_NO_THROW(r.Execute(akRead));
  EXPECT_FALSE(r.port.Connected());
  EXPECT_TRUE(r.actions.Aborted);
  EXPECT_EQ(r.view.Closes, 1);
  EXPECT_EQ(r.errors.Messages.size(), 1u);
}

// A Read that stops part way leaves every grid showing its buffer: what was
// read so far, which is also what a save would write.
TEST(PartialRead, GridsShowWhatWasReadSoFar) {
  CardRig r(11);
  r.SetBoxes(false, false, false, true);
  FillPattern(r.card->Eep(), 0xFF, 21);
  std::fill(r.devices.EepBuf.begin(), r.devices.EepBuf.end(), 0);
  r.devices.ShowBuffer(r.devices.EepBuf, GridId::eGrid, glBytes);
  int reads = 0;
  r.loop.SetAction([&] {
    if (r.view.Labels.back() == "EEPROM MEMORY" && ++reads == 100) r.card->SetInserted(false);
  });
  r.Execute(akRead);
  EXPECT_EQ(r.errors.Messages, std::vector<std::string>{"Error reading EEPROM Memory"});
  const TBufArray& eep = r.devices.EepBuf;
  GridModel& grid = r.window.Grid(GridId::eGrid);
  ASSERT_EQ(grid.ValueCount(), eep.size());
  for (std::size_t i = 0; i < eep.size(); ++i) ASSERT_EQ(grid.Value(i), eep[i]) << i;
  EXPECT_EQ(eep[50], r.card->Eep()[50]);
  EXPECT_EQ(eep[500], 0);
}

}  // namespace
}  // namespace kestrel::cardtest
