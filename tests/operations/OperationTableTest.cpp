// The operations of every card family as one table: the boxes, options and
// card state in, the window's labels, the condensed command stream with its
// pauses, the messages, the warnings and the buffers out.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CardRig.h"
#include "devices/DeviceCatalogue.h"
#include "support/CommandStream.h"
#include "support/KnownImage.h"

namespace kestrel::cardtest {
namespace {

// Notes which controller commands went out while the Abort button was off.
class WatchedCard : public qvsim::ICardModel {
 public:
  WatchedCard(qvsim::ICardModel& inner, const CardView& view) : inner_(inner), view_(view) {}
  int CardStatus() const override { return inner_.CardStatus(); }
  std::optional<std::string> Execute(const std::string& command) override {
    if (!view_.Cancel) {
      if (!NoAbort.empty()) NoAbort += ' ';
      NoAbort += stream::Visible(stream::Key(command));
    }
    return inner_.Execute(command);
  }
  std::int64_t WorkTimeUs(const std::string& command) const override {
    return inner_.WorkTimeUs(command);
  }
  std::string NoAbort;

 private:
  qvsim::ICardModel& inner_;
  const CardView& view_;
};

enum class Chip {
  Blank,      // as it leaves the factory
  Filled,     // a known pattern in every memory, unprotected
  Locked,     // AVR: filled, both lock bits programmed
  Protected,  // PIC: filled, code protection on
  AsBuffers,  // holds what the buffers hold, so a verify finds no difference
};

struct OpRow {
  const char* name;
  int code;
  TActionKind kind;
  // Enable boxes P D C E, and options: a "Always erase", v automatic verify,
  // w warnings, 1 and 2 the lock bits, f the fuse box.
  const char* settings;
  Chip chip;
  const char* labels;  // the window's step labels in order, repeats folded
  const char* stream;  // stream::Condensed of the operation, closing commands included
  std::vector<std::string> messages;
  std::vector<std::string> warnings;
  const char* noAbort;  // controller commands sent while Abort was disabled
  // Memories (P program, D data, C configuration, E EEPROM) whose buffer equals
  // the card: as the card was before a Read, as it is after any other operation.
  const char* same;
  int answer = mrOK;  // to every warning
};

bool Has(const char* s, char c) { return std::string(s).find(c) != std::string::npos; }

void FillCard(qvsim::SimCard& card, int code, Chip chip) {
  if (chip == Chip::Blank) return;
  FillPattern(card.Prog(), IsPicDevice(code) ? 0x3FFF : 0xFFFF, 11);
  FillPattern(card.Data(), 0xFF, 13);
  FillPattern(card.Eep(), 0xFF, 17);
  if (IsPicDevice(code)) {
    card.Ids() = {0x0102, 0x0304, 0x0506, 0x0708};
    // Bits 4 and 5 clear: code-protected.
    card.ConfigWord() = chip == Chip::Protected ? 0x3FC1 : 0x3FF1;
  } else if (chip == Chip::Locked) {
    card.SetLockBits(true, true);
  }
}

std::string Labels(const std::vector<std::string>& all) {
  std::string out;
  std::string last;
  for (const std::string& l : all) {
    if (l.empty() || l == last) continue;
    last = l;
    out += out.empty() ? l : ", " + l;
  }
  return out;
}

// Which memories' buffers match the card, in the order P D C E.
std::string Same(const TDevices& d, qvsim::SimCard& card, int code) {
  std::string out;
  if (d.ProgBuf == card.Prog()) out += 'P';
  if (d.DataBuf == card.Data()) out += 'D';
  if (IsPicDevice(code)) {
    const auto& ids = card.Ids();
    if (d.CfgIds == TBufArray(ids.begin(), ids.end()) && d.CfgWord == card.ConfigWord()) out += 'C';
  }
  if (d.EepBuf == card.Eep()) out += 'E';
  return out;
}

// A failing row is named, not dumped as bytes.
void PrintTo(const OpRow& row, std::ostream* os) { *os << row.name; }

class OperationTable : public ::testing::TestWithParam<OpRow> {};

TEST_P(OperationTable, StepsStreamMessagesAndBuffers) {
  const OpRow& row = GetParam();
  CardRig r(row.code);
  WatchedCard watched(*r.card, r.view);
  r.sim.SetCard(&watched);
  const char* s = row.settings;
  r.SetBoxes(Has(s, 'P'), Has(s, 'D'), Has(s, 'C'), Has(s, 'E'));
  r.boxes.SetChecked(Box::cbAlwaysErase, Has(s, 'a'));
  r.boxes.SetChecked(Box::cbVerify, Has(s, 'v'));
  r.boxes.SetChecked(Box::cbWarnEnable, Has(s, 'w'));
  r.boxes.SetChecked(Box::cbLockBit1, Has(s, '1'));
  r.boxes.SetChecked(Box::cbLockBit2, Has(s, '2'));
  r.boxes.SetChecked(Box::cbAvrFuse, Has(s, 'f'));
  r.dialogs.Answer = row.answer;
  FillCard(*r.card, row.code, row.chip);
  if (row.kind == akRead) {
    for (TBufArray* b : {&r.devices.ProgBuf, &r.devices.DataBuf, &r.devices.EepBuf}) {
      std::fill(b->begin(), b->end(), 0);
    }
    r.devices.CfgIds = {0, 0, 0, 0};
    r.devices.CfgWord = 0;
  } else {
    LoadKnownImage(r.devices, row.code, ErasedWords::Replaced);
  }
  if (row.chip == Chip::AsBuffers) {
    r.card->Prog() = r.devices.ProgBuf;
    r.card->Data() = r.devices.DataBuf;
    r.card->Eep() = r.devices.EepBuf;
    if (IsPicDevice(row.code)) {
      std::copy_n(r.devices.CfgIds.begin(), r.card->Ids().size(), r.card->Ids().begin());
      r.card->ConfigWord() = r.devices.CfgWord;
    }
  }
  // For a Read the buffers are compared with the card as it was.
  qvsim::SimCard before(r.card->ControllerKind(), r.card->EepromKind(), r.card->EepromDirect());
  before.Prog() = r.card->Prog();
  before.Data() = r.card->Data();
  before.Eep() = r.card->Eep();
  if (IsPicDevice(row.code)) {
    before.Ids() = r.card->Ids();
    before.ConfigWord() = r.card->ConfigWord();
  }

  const std::size_t from = r.sim.TimedCommands().size();
  r.actions.Execute(row.kind);
  ASSERT_FALSE(r.view.Hung);

  EXPECT_EQ(Labels(r.view.Labels), row.labels);
  EXPECT_EQ(stream::Condensed(r.sim.TimedCommands(), from), row.stream);
  EXPECT_EQ(r.errors.Messages, row.messages);
  EXPECT_EQ(r.dialogs.Texts, row.warnings);
  EXPECT_EQ(watched.NoAbort, row.noAbort);
  EXPECT_TRUE(r.view.Cancel);  // given back after every erase
  const std::string same = Same(r.devices, row.kind == akRead ? before : *r.card, row.code);
  for (char m : std::string(row.same)) EXPECT_TRUE(Has(same.c_str(), m)) << m << " in " << same;
  if (row.kind == akRead) {
    // What was not read stays as it was.
    const TDevices& d = r.devices;
    if (!Has(row.same, 'P')) {
      EXPECT_EQ(d.ProgBuf, TBufArray(d.ProgBuf.size(), 0));
    }
    if (!Has(row.same, 'D')) {
      EXPECT_EQ(d.DataBuf, TBufArray(d.DataBuf.size(), 0));
    }
    if (!Has(row.same, 'E')) {
      EXPECT_EQ(d.EepBuf, TBufArray(d.EepBuf.size(), 0));
    }
  }
}

const OpRow kRows[] = {
    // Read, every family, with and without "EEPROM Memory".
    {"Read10All",
     10,
     akRead,
     "PDCE",
     Chip::Filled,
     "CONFIGURATION, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, EEPROM MEMORY, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M2 dPRG: (R04 I) x 1024 D x 65 M2 dDAT: "
     "(R05 I) x 64 D x 5 d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M3 dEEP: G x 2048 D x "
     "129 +500ms M0 D---- d____",
     {},
     {},
     "",
     "PDCE"},
    {"Read10NoEeprom",
     10,
     akRead,
     "PDC",
     Chip::Filled,
     "CONFIGURATION, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M2 dPRG: (R04 I) x 1024 D x 65 M2 dDAT: "
     "(R05 I) x 64 D x 5 d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +700ms M0 D---- d____",
     {},
     {},
     "",
     "PDC"},
    {"Read15All",
     15,
     akRead,
     "PDCE",
     Chip::Filled,
     "CONFIGURATION, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, ERASE, INSTALLING LOADER, EEPROM "
     "MEMORY, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M2 dPRG: (R04 I) x 1024 D x 65 M2 dDAT: "
     "(R05 I) x 64 D x 5 d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms d____ DERAS +200ms M1 "
     "ErA M0 M2 DLOAD (L00 I) x 206 M2 P003FFF I x 7 L000001 M4 dEEP: Q x 2048 D x 129 +500ms M0 "
     "D---- d____",
     {},
     {},
     "M1 ErA M0",
     "PDCE"},
    {"Read15NoEeprom",
     15,
     akRead,
     "PDC",
     Chip::Filled,
     "PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, READY",
     "M2 dPRG: (R04 I) x 1024 D x 65 M2 dDAT: (R05 I) x 64 D x 5 d____ M2 DCFG_ P003FFF (R04 I) x "
     "4 I x 3 R04 +700ms M0 D---- d____",
     {},
     {},
     "",
     "PDC"},
    {"Read11All",
     11,
     akRead,
     "PDCE w",
     Chip::Filled,
     "CONFIGURATION, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, ERASE, INSTALLING LOADER, EEPROM "
     "MEMORY, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M2 dPRG: (R04 I) x 8192 D x 513 M2 dDAT: "
     "(R05 I) x 256 D x 17 d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms d____ DERAS +200ms "
     "M1 ErA M0 M2 DLOAD (L00 I) x 189 M2 P003FFF I x 7 L000D09 M4 dEEP: Q x 8192 D x 513 +500ms "
     "M0 D---- d____",
     {},
     {"Warning!: Contents of controller will be lost\r\r"},
     "M1 ErA M0",
     "PDCE"},
    {"Read12NoEeprom",
     12,
     akRead,
     "PDC",
     Chip::Filled,
     "PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, READY",
     "M2 dPRG: (R04 I) x 4096 D x 257 M2 dDAT: (R05 I) x 128 D x 9 d____ M2 DCFG_ P003FFF (R04 I) "
     "x 4 I x 3 R04 +700ms M0 D---- d____",
     {},
     {},
     "",
     "PDC"},
    {"Read20All",
     20,
     akRead,
     "PDCE",
     Chip::Filled,
     "PROGRAM MEMORY, DATA MEMORY, ERASE, INSTALLING LOADER, EEPROM MEMORY, READY",
     "(M5 YAC530000 Y30000200 Y30000100 Y30000000) x 2 dPRG: (Y28 Y20) x 4096 D x 257 dDAT: YA0 x "
     "512 D x 33 M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 "
     "YAC530000 Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 203 YACBF0000 +100ms "
     "YACF90000 +100ms M0 +100ms M5 M4 dEEP: Q x 8192 D x 513 +500ms M0 D---- d____",
     {},
     {},
     "YAC800000",
     "PDE"},
    {"Read20NoEeprom",
     20,
     akRead,
     "PDC",
     Chip::Filled,
     "PROGRAM MEMORY, DATA MEMORY, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 dPRG: (Y28 Y20) x 4096 D x 257 dDAT: YA0 x 512 D "
     "x 33 +500ms M0 D---- d____",
     {},
     {},
     "",
     "PD"},
    {"Read22All",
     22,
     akRead,
     "PDCE",
     Chip::Filled,
     "PROGRAM MEMORY, DATA MEMORY, ERASE, INSTALLING LOADER, EEPROM MEMORY, READY",
     "(M5 YAC530000 Y58000000 Y30000200 Y30000100 Y30000000) x 2 dPRG: (Y28 Y20) x 1024 D x 65 "
     "dDAT: YA0 x 128 D x 9 M5 YAC530000 Y58000000 Y30000200 Y30000100 Y30000000 d____ DERAS "
     "+200ms YAC800000 +200ms M5 YAC530000 Y58000000 Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms "
     "Y48 +4ms) x 197 YACBF0000 +100ms YACF90000 +100ms M0 +100ms M5 M4 dEEP: Q x 2048 D x 129 "
     "+500ms M0 D---- d____",
     {},
     {},
     "YAC800000",
     "PDE"},
    {"Read23NoEeprom",
     23,
     akRead,
     "PD",
     Chip::Filled,
     "PROGRAM MEMORY, DATA MEMORY, READY",
     "M5 YAC530000 Y58000000 Y30000200 Y30000100 Y30000000 dPRG: (Y28 Y20) x 1024 D x 65 dDAT: YA0 "
     "x 128 D x 9 +500ms M0 D---- d____",
     {},
     {},
     "",
     "PD"},
    {"Read20EepromOnlyAbortAtWarning",
     20,
     akRead,
     "E w",
     Chip::Filled,
     "",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 M0 D---- d____",
     {},
     {"Warning!: Contents of controller will be lost\r\r"},
     "",
     "",
     mrAbort},
    // Program with everything on (and the automatic verify).
    {"Program10All",
     10,
     akProgram,
     "PDCE v",
     Chip::Blank,
     "ERASE, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, EEPROM MEMORY, READY",
     "d____ DERAS +200ms M1 ErA M0 M2 dPRG: (L00 I) x 1024 D x 65 M2 dPRG: (R04 I) x 1024 D x 65 "
     "M2 dDAT: (L01 I) x 64 D x 5 M2 dDAT: (R05 I) x 64 D x 5 d____ M2 DCFG_ P003FFF (L00 I) x 4 I "
     "x 3 L003FF1 +200ms M3 dEEP: W x 2048 D x 129 +500ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0",
     "PDCE"},
    {"Program15All",
     15,
     akProgram,
     "PDCE v",
     Chip::Blank,
     "ERASE, INSTALLING LOADER, EEPROM MEMORY, ERASE, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, "
     "READY",
     "d____ DERAS +200ms M1 ErA M0 M2 DLOAD (L00 I) x 206 M2 P003FFF I x 7 L000001 M4 dEEP: X x "
     "2048 D x 129 d____ DERAS +200ms M1 ErA M0 M2 dPRG: (L00 I) x 1024 D x 65 M2 dPRG: (R04 I) x "
     "1024 D x 65 M2 dDAT: (L01 I) x 64 D x 5 M2 dDAT: (R05 I) x 64 D x 5 d____ M2 DCFG_ P003FFF "
     "(L00 I) x 4 I x 3 L003FF1 +700ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0 M1 ErA M0",
     "PDCE"},
    {"Program11All",
     11,
     akProgram,
     "PDCE v",
     Chip::Blank,
     "ERASE, INSTALLING LOADER, EEPROM MEMORY, ERASE, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, "
     "READY",
     "d____ DERAS +200ms M1 ErA M0 M2 DLOAD (L00 I) x 189 M2 P003FFF I x 7 L000D09 M4 dEEP: X x "
     "8192 D x 513 d____ DERAS +200ms M1 ErA M0 M2 dPRG: (L00 I) x 8192 D x 513 M2 dPRG: (R04 I) x "
     "8192 D x 513 M2 dDAT: (L01 I) x 256 D x 17 M2 dDAT: (R05 I) x 256 D x 17 d____ M2 DCFG_ "
     "P003FFF (L00 I) x 4 I x 3 L003FF1 +700ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0 M1 ErA M0",
     "PDCE"},
    {"Program20All",
     20,
     akProgram,
     "PDCE v",
     Chip::Blank,
     "ERASE, INSTALLING LOADER, EEPROM MEMORY, ERASE, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, "
     "READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 203 YACBF0000 +100ms YACF90000 "
     "+100ms M0 +100ms M5 M4 dEEP: X x 8192 D x 513 M5 YAC530000 Y30000200 Y30000100 Y30000000 "
     "d____ DERAS +200ms YAC800000 +200ms dPRG: (Y40 +4ms Y48 +4ms) x 4096 D x 257 dPRG: (Y28 Y20) "
     "x 4096 D x 257 dDAT: YC0 +4ms x 512 D x 33 dDAT: YA0 x 512 D x 33 d____ DCFG_ +200ms "
     "YACE60000 +600ms M0 D---- d____",
     {},
     {},
     "YAC800000 YAC800000",
     "PDE"},
    {"Program22All",
     22,
     akProgram,
     "PDCE v1f",
     Chip::Blank,
     "ERASE, INSTALLING LOADER, EEPROM MEMORY, ERASE, PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, "
     "READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 197 YACBF0000 +100ms YACF90000 "
     "+100ms M0 +100ms M5 M4 dEEP: X x 2048 D x 129 M5 YAC530000 Y30000200 Y30000100 Y30000000 "
     "d____ DERAS +200ms YAC800000 +200ms dPRG: (Y40 +4ms Y48 +4ms) x 1024 D x 65 dPRG: (Y28 Y20) "
     "x 1024 D x 65 dDAT: YC0 +4ms x 128 D x 9 dDAT: YA0 x 128 D x 9 d____ DCFG_ +200ms YACBE0000 "
     "+100ms YACE40000 +600ms M0 D---- d____",
     {},
     {},
     "YAC800000 YAC800000",
     "PDE"},
    // Program with only "Always erase".
    {"Program10OnlyAlwaysErase",
     10,
     akProgram,
     "a",
     Chip::Filled,
     "ERASE, READY",
     "d____ DERAS +200ms M1 ErA M0 +500ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0",
     ""},
    {"Program12OnlyAlwaysErase",
     12,
     akProgram,
     "a",
     Chip::Filled,
     "ERASE, READY",
     "d____ DERAS +200ms M1 ErA M0 +500ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0",
     ""},
    {"Program21OnlyAlwaysErase",
     21,
     akProgram,
     "a",
     Chip::Filled,
     "ERASE, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +700ms M0 D---- "
     "d____",
     {},
     {},
     "YAC800000",
     ""},
    // Program with only "Configuration": the lock and fuse commands per card.
    {"Program10OnlyConfig",
     10,
     akProgram,
     "C",
     Chip::Blank,
     "CONFIGURATION, READY",
     "d____ M2 DCFG_ P003FFF (L00 I) x 4 I x 3 L003FF1 +700ms M0 D---- d____",
     {},
     {},
     "",
     "C"},
    {"Program11OnlyConfig",
     11,
     akProgram,
     "C",
     Chip::Blank,
     "CONFIGURATION, READY",
     "d____ M2 DCFG_ P003FFF (L00 I) x 4 I x 3 L003FF1 +700ms M0 D---- d____",
     {},
     {},
     "",
     "C"},
    {"Program20OnlyConfigNoBits",
     20,
     akProgram,
     "C",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACE60000 +600ms M0 D---- "
     "d____",
     {},
     {},
     "",
     ""},
    {"Program21OnlyConfigLock1",
     21,
     akProgram,
     "C1f",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACE40000 +600ms M0 D---- "
     "d____",
     {},
     {},
     "",
     ""},
    {"Program22OnlyConfigLock2",
     22,
     akProgram,
     "C2",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACBF0000 +100ms YACE20000 "
     "+600ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    {"Program23OnlyConfigBothAndFuse",
     23,
     akProgram,
     "C12f",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACBE0000 +100ms YACE00000 "
     "+600ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    {"Program24OnlyConfigBothAndFuse",
     24,
     akProgram,
     "C12f",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACE00000 +600ms M0 D---- "
     "d____",
     {},
     {},
     "",
     ""},
    {"Program25OnlyConfigLock2Fuse",
     25,
     akProgram,
     "C2f",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACE20000 +600ms M0 D---- "
     "d____",
     {},
     {},
     "",
     ""},
    {"Program22OnlyConfigFuse",
     22,
     akProgram,
     "Cf",
     Chip::Blank,
     "CONFIGURATION, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DCFG_ +200ms YACBE0000 +100ms YACE60000 "
     "+600ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    // Blank Check with no box.
    {"BlankCheck10NoBox",
     10,
     akBlankCheck,
     "",
     Chip::Blank,
     "PROGRAM MEMORY, READY",
     "M2 dPRG: (R04 I) x 1024 D x 65 +500ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    {"BlankCheck15NoBox",
     15,
     akBlankCheck,
     "",
     Chip::Blank,
     "PROGRAM MEMORY, READY",
     "M2 dPRG: (R04 I) x 1024 D x 65 +500ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    {"BlankCheck20NoBox",
     20,
     akBlankCheck,
     "",
     Chip::Blank,
     "READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 +500ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    // Verify with only "EEPROM Memory".
    {"Verify10OnlyEeprom",
     10,
     akVerify,
     "E",
     Chip::Blank,
     "EEPROM MEMORY",
     "M3 dEEP: D0000 G0000 M0 D---- d____",
     {"Verify error at $0000 (EEPROM Memory)"},
     {},
     "",
     ""},
    {"Verify15OnlyEeprom",
     15,
     akVerify,
     "E",
     Chip::Blank,
     "READY",
     "M0 D---- d____",
     {},
     {},
     "",
     ""},
    {"Verify20OnlyEeprom",
     20,
     akVerify,
     "E",
     Chip::Blank,
     "READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 +500ms M0 D---- d____",
     {},
     {},
     "",
     ""},
    // Verify of every memory of a card that matches: the areas in order, and
    // the EEPROM only where it is on the contacts.
    {"Verify10All",
     10,
     akVerify,
     "PDCE",
     Chip::AsBuffers,
     "PROGRAM MEMORY, DATA MEMORY, EEPROM MEMORY, READY",
     "M2 dPRG: (R04 I) x 1024 D x 65 M2 dDAT: (R05 I) x 64 D x 5 M3 dEEP: G x 2048 D x 129 +500ms "
     "M0 D---- d____",
     {},
     {},
     "",
     "PDCE"},
    {"Verify11All",
     11,
     akVerify,
     "PDCE",
     Chip::AsBuffers,
     "PROGRAM MEMORY, DATA MEMORY, READY",
     "M2 dPRG: (R04 I) x 8192 D x 513 M2 dDAT: (R05 I) x 256 D x 17 +500ms M0 D---- d____",
     {},
     {},
     "",
     "PDCE"},
    {"Verify22All",
     22,
     akVerify,
     "PDCE",
     Chip::AsBuffers,
     "PROGRAM MEMORY, DATA MEMORY, READY",
     "M5 YAC530000 Y58000000 Y30000200 Y30000100 Y30000000 dPRG: (Y28 Y20) x 1024 D x 65 dDAT: YA0 "
     "x 128 D x 9 +500ms M0 D---- d____",
     {},
     {},
     "",
     "PDE"},
    // Erase: Abort off while the erase commands go out.
    {"Erase10",
     10,
     akErase,
     "PDCE",
     Chip::Filled,
     "ERASE, READY",
     "d____ DERAS +200ms M1 ErA M0 +500ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0",
     ""},
    {"Erase11",
     11,
     akErase,
     "PDCE",
     Chip::Filled,
     "ERASE, READY",
     "d____ DERAS +200ms M1 ErA M0 +500ms M0 D---- d____",
     {},
     {},
     "M1 ErA M0",
     ""},
    {"Erase20Locked",
     20,
     akErase,
     "PDCE",
     Chip::Locked,
     "ERASE, READY",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +700ms M0 D---- "
     "d____",
     {},
     {},
     "YAC800000",
     ""},
    // A locked AVR, a protected PIC.
    {"Read20LockedWarningsOn",
     20,
     akRead,
     "PDCE w",
     Chip::Locked,
     "ERASE, INSTALLING LOADER, EEPROM MEMORY, READY",
     "(M5 YAC530000 Y30000200 Y30000100 Y30000000) x 3 d____ DERAS +200ms YAC800000 +200ms M5 "
     "YAC530000 Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 203 YACBF0000 +100ms "
     "YACF90000 +100ms M0 +100ms M5 M4 dEEP: Q x 8192 D x 513 +500ms M0 D---- d____",
     {},
     {"Warning!: Contents of controller will be lost\r\r",
      "Warning!: Controller is protected! \rcan't read contents."},
     "YAC800000",
     "E"},
    {"Read20LockedWarningsOff",
     20,
     akRead,
     "PDCE",
     Chip::Locked,
     "ERASE, INSTALLING LOADER, EEPROM MEMORY, READY",
     "(M5 YAC530000 Y30000200 Y30000100 Y30000000) x 3 d____ DERAS +200ms YAC800000 +200ms M5 "
     "YAC530000 Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 203 YACBF0000 +100ms "
     "YACF90000 +100ms M0 +100ms M5 M4 dEEP: Q x 8192 D x 513 +500ms M0 D---- d____",
     {},
     {},
     "YAC800000",
     "E"},
    {"Read24LockedNoEeprom",
     24,
     akRead,
     "PD w",
     Chip::Locked,
     "",
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 M0 D---- d____",
     {"Device is protected!\rCan't read, verify or blank check the device."},
     {},
     "",
     ""},
    {"Read15ProtectedWarningsOn",
     15,
     akRead,
     "PDCE w",
     Chip::Protected,
     "CONFIGURATION, ERASE, INSTALLING LOADER, EEPROM MEMORY, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms d____ DERAS +200ms M1 ErA M0 M2 DLOAD "
     "(L00 I) x 206 M2 P003FFF I x 7 L000001 M4 dEEP: Q x 2048 D x 129 +500ms M0 D---- d____",
     {},
     {"Warning!: Contents of controller will be lost\r\r",
      "Warning!: Controller is protected! \rcan't read contents."},
     "M1 ErA M0",
     "CE"},
    {"Read10ProtectedWarningsOn",
     10,
     akRead,
     "PDCE w",
     Chip::Protected,
     "CONFIGURATION, EEPROM MEMORY, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M3 dEEP: G x 2048 D x 129 +500ms M0 "
     "D---- d____",
     {},
     {"Warning!: Controller is protected! \rcan't read contents."},
     "",
     "CE"},
    {"Read10ProtectedWarningsOff",
     10,
     akRead,
     "PDCE",
     Chip::Protected,
     "CONFIGURATION, EEPROM MEMORY, READY",
     "d____ M2 DCFG_ P003FFF (R04 I) x 4 I x 3 R04 +200ms M3 dEEP: G x 2048 D x 129 +500ms M0 "
     "D---- d____",
     {},
     {},
     "",
     "CE"},
    {"Read11ProtectedNoEepromNoWarning",
     11,
     akRead,
     "PDC w",
     Chip::Protected,
     "PROGRAM MEMORY, DATA MEMORY, CONFIGURATION, READY",
     "M2 dPRG: (R04 I) x 8192 D x 513 M2 dDAT: (R05 I) x 256 D x 17 d____ M2 DCFG_ P003FFF (R04 I) "
     "x 4 I x 3 R04 +700ms M0 D---- d____",
     {},
     {},
     "",
     "DC"},
};

INSTANTIATE_TEST_SUITE_P(Rows, OperationTable, ::testing::ValuesIn(kRows),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel::cardtest
