// The card models as the host sees them through the emulator: each chip's
// commands and replies, erase, lock and protection rules, the loader, and a
// card pulled from the slot.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link/QvCommands.h"
#include "qvsim/Cards.h"
#include "qvsim/QvSim.h"
#include "resources/Resources.h"

namespace kestrel::qvsim {
namespace {

using Reply = std::optional<std::string>;
const Reply kSilence = std::nullopt;

// The programmer in binary mode with a card in its slot.
class Slot {
 public:
  // With nowUs the programmer keeps that time; without it the chips are always ready.
  explicit Slot(std::unique_ptr<SimCard> card, const std::int64_t* nowUs = nullptr)
      : card_(std::move(card)) {
    if (nowUs) sim_.SetClock([nowUs] { return *nowUs; });
    sim_.SetCard(card_.get());
    sim_.Receive("QVAT%\r");
    sim_.TakeOutput();
  }
  SimCard& Card() { return *card_; }
  QvSim& Sim() { return sim_; }

  // One command: the payload after the count byte, or nullopt for silence.
  Reply Ask(const std::string& command) {
    sim_.Receive("@" + command);
    std::string out = sim_.TakeOutput();
    if (out.empty()) return kSilence;
    const std::size_t n = static_cast<unsigned char>(out[0]);
    EXPECT_EQ(out.size(), n + 1) << command;
    return out.substr(1);
  }
  void Run(const std::vector<std::string>& commands) {
    for (const auto& c : commands) Ask(c);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(Ask("I"), "") << i;
  }

 private:
  QvSim sim_;
  std::unique_ptr<SimCard> card_;
};

std::vector<std::uint16_t> LoaderWords(const char* name) {
  const auto bytes = resources::Find(name);
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    words.push_back(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8));
  return words;
}

// -- the factory ------------------------------------------------------------

TEST(CardFactory, EveryCatalogueCodeCarriesItsChips) {
  const struct {
    int code;
    ControllerChip controller;
    EepromChip eeprom;
    bool direct;
    std::size_t prog, data, eep;
    std::uint16_t blank;
  } rows[] = {
      {10, ControllerChip::Pic16F84, EepromChip::C24C16, true, 1024, 64, 2048, 0x3FFF},
      {15, ControllerChip::Pic16F84, EepromChip::C24C16, false, 1024, 64, 2048, 0x3FFF},
      {11, ControllerChip::Pic16F876, EepromChip::C24C64, false, 8192, 256, 8192, 0x3FFF},
      {12, ControllerChip::Pic16F873, EepromChip::C24C64, false, 4096, 128, 8192, 0x3FFF},
      {20, ControllerChip::At90S8515, EepromChip::C24C64, false, 4096, 512, 8192, 0xFFFF},
      {21, ControllerChip::At90S8535, EepromChip::C24C64, false, 4096, 512, 8192, 0xFFFF},
      {22, ControllerChip::At90S2323, EepromChip::C24C16, false, 1024, 128, 2048, 0xFFFF},
      {23, ControllerChip::At90S2343, EepromChip::C24C16, false, 1024, 128, 2048, 0xFFFF},
      {24, ControllerChip::At90S8515, EepromChip::C24C128, false, 4096, 512, 16384, 0xFFFF},
      {25, ControllerChip::At90S8515, EepromChip::C24C256, false, 4096, 512, 32768, 0xFFFF},
  };
  for (const auto& r : rows) {
    auto card = MakeCard(r.code);
    ASSERT_TRUE(card) << r.code;
    EXPECT_EQ(card->ControllerKind(), r.controller) << r.code;
    EXPECT_EQ(card->EepromKind(), r.eeprom) << r.code;
    EXPECT_EQ(card->EepromDirect(), r.direct) << r.code;
    EXPECT_EQ(CardController(r.code), r.controller) << r.code;
    EXPECT_EQ(card->Prog(), std::vector<std::uint16_t>(r.prog, r.blank)) << r.code;
    EXPECT_EQ(card->Data(), std::vector<std::uint16_t>(r.data, 0xFF)) << r.code;
    EXPECT_EQ(card->Eep(), std::vector<std::uint16_t>(r.eep, 0xFF)) << r.code;
    EXPECT_TRUE(card->Inserted());
    EXPECT_FALSE(card->HasLoader()) << r.code;
    EXPECT_EQ(card->CardStatus(), SimCard::kCardIn);
  }
  for (int code : {0, 13, 14, 19, 26, -1}) EXPECT_EQ(MakeCard(code), nullptr) << code;
  EXPECT_EQ(CardController(16), std::nullopt);
}

TEST(CardFactory, FamilyAccessorsRefuseTheOtherFamily) {
  auto pic = MakeCard(10);
  auto avr = MakeCard(20);
  EXPECT_EQ(pic->ConfigWord(), 0x3FFF);
  EXPECT_EQ(pic->Ids(), (std::array<std::uint16_t, 4>{0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF}));
  EXPECT_THROW(pic->Signature(), std::logic_error);
  EXPECT_THROW(pic->SetLockBits(true, true), std::logic_error);
  EXPECT_THROW(avr->ConfigWord(), std::logic_error);
  EXPECT_THROW(avr->CodeProtected(), std::logic_error);
  EXPECT_EQ(avr->Signature(), 0x1E9301u);
  EXPECT_FALSE(avr->LockBit1() || avr->LockBit2() || avr->FuseProgrammed());
}

TEST(CardFactory, ImagesStartTheMemories) {
  auto card = MakeCard(10);
  const std::uint8_t prog[] = {0x34, 0x12, 0xFF, 0xFF, 0x01};
  card->LoadImage(CardMemory::Prog, prog);
  EXPECT_EQ(card->Prog()[0], 0x1234);
  EXPECT_EQ(card->Prog()[1], 0x3FFF) << "a PIC word holds 14 bits";
  EXPECT_EQ(card->Prog()[2], 0x3F01) << "an odd last byte sets the low byte only";
  EXPECT_EQ(card->Prog()[3], 0x3FFF);
  const std::uint8_t data[] = {0xA5, 0x00};
  card->LoadImage(CardMemory::Data, data);
  EXPECT_EQ(card->Data()[0], 0xA5);
  EXPECT_EQ(card->Data()[1], 0x00);
  EXPECT_EQ(card->Data()[2], 0xFF);
  card->LoadImage(CardMemory::Eep, data);
  EXPECT_EQ(card->Eep()[0], 0xA5);
  const std::vector<std::uint8_t> tooBig(65, 0);
  EXPECT_THROW(card->LoadImage(CardMemory::Data, tooBig), std::length_error);
  EXPECT_EQ(card->Data()[0], 0xA5) << "nothing loaded from an image that does not fit";
}

// -- PIC programming --------------------------------------------------------

struct Step {
  std::string command;
  Reply reply;
};

struct Script {
  const char* name;
  int code;
  std::vector<Step> steps;
};

void RunScripts(const std::vector<Script>& scripts) {
  for (const auto& s : scripts) {
    Slot slot(MakeCard(s.code));
    for (std::size_t i = 0; i < s.steps.size(); ++i)
      EXPECT_EQ(slot.Ask(s.steps[i].command), s.steps[i].reply)
          << s.name << ", step " << i << " " << s.steps[i].command;
  }
}

TEST(PicChip, CommandsAndReplies) {
  RunScripts({
      {"program word read back and reread",
       10,
       {{"M2", ""},
        {"L001234", "1234"},
        {"I", ""},
        {"L002ABC", "2ABC"},
        {"M2", ""},
        {"R04", "1234"},
        {"I", ""},
        {"R04", "2ABC"},
        {"I", ""},
        {"R04", "3FFF"}}},
      {"a word keeps 14 bits", 11, {{"M2", ""}, {"L00FFFF", "3FFF"}, {"L00C000", "0000"}}},
      {"data byte in the low byte of four digits",
       12,
       {{"M2", ""},
        {"L0100A5", "00A5"},
        {"R05", "00A5"},
        {"I", ""},
        {"R05", "00FF"},
        {"L0100FF", "00FF"}}},
      {"configuration area: IDs at 0 to 3, the word at 7",
       15,
       {{"M2", ""},          {"P003FFF", ""}, {"L000001", "0001"}, {"I", ""},
        {"L000002", "0002"}, {"I", ""},       {"I", ""},           {"L000004", "0004"},
        {"I", ""},           {"R04", "3FFF"}, {"I", ""},           {"R04", "3FFF"},
        {"I", ""},           {"R04", "3FFF"}, {"I", ""},           {"L003FF1", "3FF1"},
        {"M2", ""},          {"R04", "3FFF"}, {"P003FFF", ""},     {"R04", "0001"}}},
      {"nothing answers outside programming",
       10,
       {{"R04", kSilence},
        {"L001234", kSilence},
        {"I", ""},
        {"P003FFF", ""},
        {"M2", ""},
        {"M0", ""},
        {"R05", kSilence},
        {"YAC530000", kSilence},
        {"X000012", kSilence}}},
      {"erase only after M1",
       10,
       {{"M2", ""},
        {"L001234", "1234"},
        {"ErA", ""},
        {"R04", "1234"},
        {"M1", ""},
        {"ErA", ""},
        {"M0", ""},
        {"M2", ""},
        {"R04", "3FFF"}}},
  });
}

TEST(PicChip, CounterAliasesSmallMemories) {
  // The 16F84's 64 data bytes and 1024 words are reached again past their end.
  Slot slot(MakeCard(10));
  slot.Ask("M2");
  slot.Ask("L0100A5");
  slot.Ask("L001234");
  slot.Steps(64);
  EXPECT_EQ(slot.Ask("R05"), "00A5");
  slot.Steps(1024 - 64);
  EXPECT_EQ(slot.Ask("R04"), "1234");
  EXPECT_EQ(slot.Card().AddressCounter(), 1024);
}

TEST(PicChip, ConfigurationSurvivesAndEraseClearsEverything) {
  Slot slot(MakeCard(11));
  slot.Card().Prog()[5] = 0x0123;
  slot.Card().Data()[5] = 0x45;
  slot.Card().Ids() = {1, 2, 3, 4};
  slot.Card().ConfigWord() = 0x3F32;
  slot.Run({"M1", "ErA", "M0"});
  EXPECT_EQ(slot.Card().Prog()[5], 0x3FFF);
  EXPECT_EQ(slot.Card().Data()[5], 0xFF);
  EXPECT_EQ(slot.Card().Ids(), (std::array<std::uint16_t, 4>{0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF}));
  EXPECT_EQ(slot.Card().ConfigWord(), 0x3FFF);
  EXPECT_FALSE(slot.Card().CodeProtected());
}

// Writes the configuration word through the host's commands.
void WriteConfig(Slot& slot, std::uint16_t word) {
  slot.Run({"M2", "P003FFF", "I", "I", "I", "I", "I", "I", "I"});
  slot.Ask("L00" + qv::Hex4(word));
}

TEST(PicChip, Pic16F84ProtectionHidesBothMemoriesUntilErased) {
  Slot slot(MakeCard(10));
  slot.Card().Prog()[0] = 0x1234;
  slot.Card().Data()[0] = 0x56;
  slot.Card().Ids()[0] = 0x0007;
  WriteConfig(slot, 0x0001);
  EXPECT_TRUE(slot.Card().CodeProtected());
  slot.Ask("M2");
  EXPECT_EQ(slot.Ask("R04"), "0000");
  EXPECT_EQ(slot.Ask("R05"), "0000");
  EXPECT_EQ(slot.Ask("L003333"), "0000") << "no write while protected";
  EXPECT_EQ(slot.Ask("L010011"), "0000");
  EXPECT_EQ(slot.Card().Prog()[0], 0x1234);
  EXPECT_EQ(slot.Card().Data()[0], 0x56);
  slot.Ask("P003FFF");
  EXPECT_EQ(slot.Ask("R04"), "0007") << "the ID words stay readable";
  // Writing protection off again does not take: only an erase clears CP.
  slot.Run({"I", "I", "I", "I", "I", "I", "I"});
  EXPECT_EQ(slot.Ask("R04"), "0001");
  EXPECT_EQ(slot.Ask("L003FFF"), "000F");
  EXPECT_TRUE(slot.Card().CodeProtected());
  slot.Run({"M1", "ErA", "M0", "M2"});
  EXPECT_EQ(slot.Ask("R04"), "3FFF");
  EXPECT_FALSE(slot.Card().CodeProtected());
}

TEST(PicChip, Pic16F87xProtectionLevels) {
  // CP1:CP0 (bits 5:4 and 13:12) protect the top 256 words, the upper half or
  // everything; CPD (bit 8) the data EEPROM.
  const struct {
    ControllerChip chip;
    std::uint16_t config;
    int firstHidden;  // -1: none
    bool dataHidden;
  } rows[] = {
      {ControllerChip::Pic16F876, 0x3FFF, -1, false},
      {ControllerChip::Pic16F876, 0x2FEF, 0x1F00, false},
      {ControllerChip::Pic16F876, 0x1FDF, 0x1000, false},
      {ControllerChip::Pic16F876, 0x0D09, 0x0000, false},
      {ControllerChip::Pic16F876, 0x3EFF, -1, true},
      {ControllerChip::Pic16F873, 0x2FEF, 0x0F00, false},
      {ControllerChip::Pic16F873, 0x1FDF, 0x0800, false},
  };
  for (const auto& r : rows) {
    Slot slot(MakeCard(11, r.chip));
    auto& prog = slot.Card().Prog();
    const int size = static_cast<int>(prog.size());
    std::fill(prog.begin(), prog.end(), 0x2222);
    std::fill(slot.Card().Data().begin(), slot.Card().Data().end(), 0x33);
    WriteConfig(slot, r.config);
    slot.Ask("M2");
    EXPECT_EQ(slot.Ask("R05"), r.dataHidden ? "0000" : "0033") << std::hex << r.config;
    // The word before the protected range and the one at its start.
    const int probe = r.firstHidden < 0 ? size - 1 : r.firstHidden;
    if (probe > 0) {
      slot.Steps(probe - 1);
      EXPECT_EQ(slot.Ask("R04"), "2222") << std::hex << r.config;
      slot.Steps(1);
    }
    EXPECT_EQ(slot.Ask("R04"), r.firstHidden < 0 ? "2222" : "0000") << std::hex << r.config;
    EXPECT_EQ(slot.Card().CodeProtected(), r.firstHidden >= 0) << std::hex << r.config;
  }
}

// -- AVR serial programming ---------------------------------------------------

TEST(AvrChip, SignaturesOfEveryCard) {
  const struct {
    int code;
    std::uint32_t signature;
  } rows[] = {{20, 0x1E9301}, {21, 0x1E9303}, {22, 0x1E9102},
              {23, 0x1E9103}, {24, 0x1E9301}, {25, 0x1E9301}};
  for (const auto& r : rows) {
    Slot slot(MakeCard(r.code));
    EXPECT_EQ(slot.Ask("M5"), "");
    EXPECT_EQ(slot.Ask("YAC530000"), "5300") << r.code;
    EXPECT_EQ(slot.Ask("Y30000000"), "00" + qv::Hex2(r.signature >> 16)) << r.code;
    EXPECT_EQ(slot.Ask("Y30000100"), "00" + qv::Hex2((r.signature >> 8) & 0xFF)) << r.code;
    EXPECT_EQ(slot.Ask("Y30000200"), "00" + qv::Hex2(r.signature & 0xFF)) << r.code;
  }
  Slot other(MakeCard(22, ControllerChip::At90S2343));
  other.Run({"M5", "YAC530000"});
  EXPECT_EQ(other.Ask("Y30000200"), "0003");
}

TEST(AvrChip, CommandsAndReplies) {
  RunScripts({
      {"nothing runs before programming enable",
       20,
       {{"Y30000000", kSilence},
        {"M5", ""},
        {"Y30000000", "FFFF"},
        {"Y4000001F", "FFFF"},
        {"YAC530000", "5300"},
        {"Y28000000", "00FF"},
        {"M0", ""},
        {"YAC530000", kSilence},
        {"M5", ""},
        {"Y30000000", "FFFF"},
        {"I", ""},
        {"P003FFF", ""},
        {"R04", kSilence},
        {"L001234", kSilence}}},
      {"program word by its two bytes",
       21,
       {{"M5", ""},
        {"YAC530000", "5300"},
        {"Y40012334", "0123"},
        {"Y48012312", "0123"},
        {"Y28012300", "0112"},
        {"Y20012300", "0134"},
        {"Y20012400", "01FF"}}},
      {"flash writes only clear bits",
       20,
       {{"M5", ""},
        {"YAC530000", "5300"},
        {"Y4000000F", "0000"},
        {"Y400000F1", "0000"},
        {"Y20000000", "0001"},
        {"YAC800000", "8000"},
        {"Y20000000", "00FF"}}},
      {"EEPROM bytes are rewritten whole",
       22,
       {{"M5", ""},
        {"YAC530000", "5300"},
        {"YC0007F0F", "007F"},
        {"YC0007FF0", "007F"},
        {"YA0007F00", "00F0"},
        {"YA0017F00", "01F0"}}},
      {"lock and fuse byte of the small chips",
       23,
       {{"M5", ""},
        {"YAC530000", "5300"},
        {"Y58000000", "00FF"},
        {"YACBE0000", "BE00"},
        {"Y58000000", "00FE"},
        {"YACE40000", "E400"},
        {"Y58000000", "007E"},
        {"YACE60000", "E600"},
        {"Y58000000", "007E"},
        {"YACBF0000", "BF00"},
        {"YACE20000", "E200"},
        {"Y58000000", "003F"}}},
  });
}

TEST(AvrChip, LockBitsStopWritesThenReadsUntilErased) {
  Slot slot(MakeCard(24));
  slot.Card().Prog()[0] = 0x1234;
  slot.Card().Data()[0] = 0x56;
  slot.Run({"M5", "YAC530000", "YACE40000"});  // lock bit 1: no more programming
  EXPECT_TRUE(slot.Card().LockBit1());
  slot.Run({"Y40000000", "Y48000000", "YC0000000"});
  EXPECT_EQ(slot.Card().Prog()[0], 0x1234);
  EXPECT_EQ(slot.Card().Data()[0], 0x56);
  EXPECT_EQ(slot.Ask("Y20000000"), "0034") << "still verifiable";
  EXPECT_EQ(slot.Ask("Y30000200"), "0001");
  slot.Ask("YACF90000");  // both: no verification either
  EXPECT_EQ(slot.Card().Signature(), 0x000102u);
  EXPECT_EQ(slot.Ask("Y30000000"), "0000");
  EXPECT_EQ(slot.Ask("Y30000100"), "0001");
  EXPECT_EQ(slot.Ask("Y30000200"), "0002");
  EXPECT_EQ(slot.Ask("Y20000000"), "0000");
  EXPECT_EQ(slot.Ask("YA0000000"), "0000");
  slot.Ask("YACE60000");
  EXPECT_TRUE(slot.Card().LockBit2()) << "writing 1 does not unprogram a lock bit";
  slot.Ask("YAC800000");
  EXPECT_FALSE(slot.Card().LockBit1() || slot.Card().LockBit2());
  EXPECT_EQ(slot.Ask("Y30000200"), "0001");
  EXPECT_EQ(slot.Ask("Y20000000"), "00FF");
  EXPECT_EQ(slot.Ask("YA0000000"), "00FF");
}

TEST(AvrChip, FuseSurvivesAChipErase) {
  Slot slot(MakeCard(22));
  slot.Run({"M5", "YAC530000", "YACBE0000", "YAC800000"});
  EXPECT_TRUE(slot.Card().FuseProgrammed());
  Slot big(MakeCard(20));
  big.Run({"M5", "YAC530000", "YACBE0000"});
  EXPECT_FALSE(big.Card().FuseProgrammed()) << "the AT90S8515 has no user fuse";
}

// -- the EEPROM reached directly ------------------------------------------------

TEST(SerialEeprom, DirectAccessOnCardTenOnly) {
  RunScripts({
      {"24C16 by one-byte addresses",
       10,
       {{"W07FF12", kSilence},
        {"M3", ""},
        {"W07FF12", ""},
        {"G07FF", "12"},
        {"G0000", "FF"},
        {"W000034", ""},
        {"G0800", "34"},
        {"w000056", kSilence},
        {"g0000", kSilence},
        {"R04", kSilence}}},
      {"a loader card keeps its EEPROM off the contacts",
       15,
       {{"M3", ""}, {"W000012", kSilence}, {"G0000", kSilence}}},
  });
}

TEST(SerialEeprom, LargerChipsTakeTwoByteAddresses) {
  SimCard large(ControllerChip::Pic16F84, EepromChip::C24C64, true);
  QvSim sim;
  sim.SetCard(&large);
  sim.Receive("QVAT%\r@M3@w1FFFAB@g1FFF@W000001");
  EXPECT_EQ(sim.TakeOutput(), std::string("\x00\x00\x02"
                                          "AB",
                                          5));
  EXPECT_EQ(large.Eep()[0x1FFF], 0xAB);
}

// -- loaders ------------------------------------------------------------------

// The loader install as the host sends it.
void InstallPic(Slot& slot, const char* image, std::uint16_t config) {
  slot.Run({"M1", "ErA", "M0", "M2"});
  for (std::uint16_t w : LoaderWords(image)) {
    ASSERT_EQ(slot.Ask("L00" + qv::Hex4(w)), qv::Hex4(w));
    slot.Ask("I");
  }
  WriteConfig(slot, config);
}

void InstallAvr(Slot& slot, const char* image) {
  slot.Run({"M5", "YAC530000", "YAC800000"});
  const auto words = LoaderWords(image);
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string a = qv::Hex4(static_cast<unsigned>(k));
    slot.Ask("Y40" + a + qv::Hex2(words[k] & 0xFF));
    slot.Ask("Y48" + a + qv::Hex2(words[k] >> 8));
  }
  slot.Run({"YACBF0000", "YACF90000", "M0", "M5"});
}

TEST(Loader, AnswersOnlyOnceInstalledAndUntilErased) {
  const struct {
    int code;
    const char* image;
    std::uint16_t config;  // PIC only
  } rows[] = {{15, "PICLOAD", 0x0001}, {11, "DS9LOAD", 0x0D09}, {12, "DS9LOAD", 0x0D09},
              {20, "FUNLOAD", 0},      {21, "FUNLOAD", 0},      {22, "AVRLOAD", 0},
              {23, "AVRLOAD", 0},      {24, "FUNLOAD", 0},      {25, "FUNLOAD", 0}};
  for (const auto& r : rows) {
    Slot slot(MakeCard(r.code));
    EXPECT_EQ(slot.Ask("M4"), "") << r.code << ": no loader, no greeting";
    EXPECT_EQ(slot.Ask("X000012"), kSilence) << r.code;
    EXPECT_EQ(slot.Ask("Q0000"), kSilence) << r.code;
    if (slot.Card().IsPic())
      InstallPic(slot, r.image, r.config);
    else
      InstallAvr(slot, r.image);
    EXPECT_TRUE(slot.Card().HasLoader()) << r.code;
    if (!slot.Card().IsPic()) {
      EXPECT_TRUE(slot.Card().LockBit1() && slot.Card().LockBit2()) << r.code;
      EXPECT_EQ(slot.Ask("YAC530000"), "5300") << r.code;
      EXPECT_EQ(slot.Ask("Y30000200"), "0002") << r.code << ": the install leaves it locked";
    }
    EXPECT_EQ(slot.Ask("M4"), "load") << r.code;
    const std::size_t last = slot.Card().Eep().size() - 1;
    const std::string top = qv::Hex4(static_cast<unsigned>(last));
    EXPECT_EQ(slot.Ask("X" + top + "5A"), "5A") << r.code;
    EXPECT_EQ(slot.Ask("Q" + top), "5A") << r.code;
    EXPECT_EQ(slot.Card().Eep()[last], 0x5A) << r.code;
    EXPECT_EQ(slot.Ask("R04"), kSilence) << r.code << ": the loader knows only X and Q";
    // An erase takes the loader away; the EEPROM keeps its bytes.
    if (slot.Card().IsPic())
      slot.Run({"M1", "ErA", "M0"});
    else
      slot.Run({"M5", "YAC530000", "YAC800000", "M0"});
    EXPECT_FALSE(slot.Card().HasLoader()) << r.code;
    EXPECT_EQ(slot.Ask("M4"), "") << r.code;
    EXPECT_EQ(slot.Ask("Q" + top), kSilence) << r.code;
    EXPECT_EQ(slot.Card().Eep()[last], 0x5A) << r.code;
  }
}

TEST(Loader, OnlyTheControllersOwnImageRunsAndThePicNeedsItsOscillator) {
  Slot wrongImage(MakeCard(11));
  InstallPic(wrongImage, "PICLOAD", 0x0D09);
  EXPECT_EQ(wrongImage.Ask("M4"), "") << "the PIC16F84 loader does not run on a PIC16F876";

  Slot noConfig(MakeCard(15));
  InstallPic(noConfig, "PICLOAD", 0x3FFF);
  EXPECT_TRUE(noConfig.Card().HasLoader());
  EXPECT_EQ(noConfig.Ask("M4"), "") << "an RC oscillator setting does not clock the loader";

  Slot oneWordOff(MakeCard(22));
  InstallAvr(oneWordOff, "AVRLOAD");
  oneWordOff.Card().Prog()[100] ^= 1;
  EXPECT_EQ(oneWordOff.Ask("M4"), "");
}

TEST(Loader, InstallHookLeavesTheCardAsTheInstallDoes) {
  auto avr = MakeCard(25);
  avr->InstallLoader();
  EXPECT_TRUE(avr->HasLoader());
  EXPECT_EQ(avr->Signature(), 0x000102u);
  auto pic = MakeCard(12);
  pic->InstallLoader();
  EXPECT_EQ(pic->ConfigWord(), 0x0D09);
  EXPECT_TRUE(pic->CodeProtected());
  Slot slot(std::move(pic));
  EXPECT_EQ(slot.Ask("M4"), "load");
}

// -- work times -----------------------------------------------------------------

TEST(WorkTime, WritesKeepTheChipsBusy) {
  const struct {
    int code;
    std::vector<std::string> setup;
    std::string command;
    std::int64_t us;
  } rows[] = {
      {10, {"M2"}, "L001234", 4000},
      {10, {"M2"}, "L010012", 4000},
      {10, {"M2"}, "R04", 0},
      {10, {"M2"}, "I", 0},
      {11, {"M1"}, "ErA", 10000},
      {10, {"M3"}, "W000012", 5000},
      {10, {"M3"}, "G0000", 0},
      {20, {"M5", "YAC530000"}, "Y40000012", 0},
      {20, {"M5", "YAC530000"}, "YAC800000", 0},
  };
  for (const auto& r : rows) {
    Slot slot(MakeCard(r.code));
    slot.Run(r.setup);
    slot.Sim().ResetCounters();
    slot.Ask(r.command);
    EXPECT_EQ(slot.Sim().ChipTimeUs(), r.us) << r.command;
  }
  auto card = MakeCard(21);
  card->InstallLoader();
  Slot loader(std::move(card));
  loader.Ask("M4");
  loader.Sim().ResetCounters();
  loader.Ask("X010012");
  EXPECT_EQ(loader.Sim().ChipTimeUs(), 5000);
  loader.Ask("Q0100");
  EXPECT_EQ(loader.Sim().ChipTimeUs(), 5000);
}

TEST(WorkTime, AnAvrWriteBeforeThePreviousOneEndsIsLostButAnswered) {
  // A first write, then after gapUs a second one of the value 0x5A.
  const struct {
    const char* name;
    std::string first;
    std::string second;
    std::int64_t gapUs;
    CardMemory memory;
    std::size_t address;
    bool lands;
  } rows[] = {
      {"high byte after low byte, at once", "Y40000012", "Y4800005A", 0, CardMemory::Prog, 0,
       false},
      {"high byte 1 us early", "Y40000012", "Y4800005A", 3999, CardMemory::Prog, 0, false},
      {"high byte after 4 ms", "Y40000012", "Y4800005A", 4000, CardMemory::Prog, 0, true},
      {"next word 1 us early", "Y48000012", "Y4000015A", 3999, CardMemory::Prog, 1, false},
      {"next word after 4 ms", "Y48000012", "Y4000015A", 4000, CardMemory::Prog, 1, true},
      {"EEPROM byte 1 us early", "YC0000012", "YC000015A", 3999, CardMemory::Data, 1, false},
      {"EEPROM byte after 4 ms", "YC0000012", "YC000015A", 4000, CardMemory::Data, 1, true},
      {"EEPROM after flash", "Y40000012", "YC000015A", 3999, CardMemory::Data, 1, false},
  };
  for (const auto& r : rows) {
    std::int64_t now = 1000;
    Slot slot(MakeCard(20), &now);
    slot.Run({"M5", "YAC530000"});
    EXPECT_EQ(slot.Ask(r.first), r.first.substr(3, 4)) << r.name;
    now += r.gapUs;
    // The chip shifts the usual bytes out whether or not its memory takes the write.
    EXPECT_EQ(slot.Ask(r.second), r.second.substr(3, 4)) << r.name;
    const auto& memory = r.memory == CardMemory::Prog ? slot.Card().Prog() : slot.Card().Data();
    const bool high = r.second.rfind("Y48", 0) == 0;
    const unsigned value = memory[r.address];
    const unsigned written =
        r.memory == CardMemory::Prog ? (high ? value >> 8 : value & 0xFF) : value;
    EXPECT_EQ(written, r.lands ? 0x5Au : 0xFFu) << r.name;
  }

  // A lost write does not make the chip busy for longer.
  std::int64_t now = 0;
  Slot slot(MakeCard(22), &now);
  slot.Run({"M5", "YAC530000", "Y40000012"});
  now = 2000;
  slot.Ask("Y4800005A");
  now = 4000;
  slot.Ask("Y40000134");
  EXPECT_EQ(slot.Card().Prog()[0], 0xFF12);
  EXPECT_EQ(slot.Card().Prog()[1], 0xFF34);
}

// -- a card pulled from the slot -----------------------------------------------

TEST(PulledCard, SilenceFromTheChipsUntilPutBackAndRestarted) {
  Slot slot(MakeCard(10));
  EXPECT_EQ(slot.Ask("K"), "0");
  slot.Run({"M2", "L001234", "I"});
  slot.Card().SetInserted(false);
  EXPECT_EQ(slot.Ask("K"), "6");
  EXPECT_EQ(slot.Ask("L005678"), kSilence);
  EXPECT_EQ(slot.Ask("I"), "") << "the programmer's own step still comes";
  EXPECT_EQ(slot.Ask("M2"), "");
  EXPECT_EQ(slot.Ask("R04"), kSilence);
  slot.Ask("M3");
  EXPECT_EQ(slot.Ask("G0000"), kSilence);
  slot.Card().SetInserted(true);
  EXPECT_EQ(slot.Ask("K"), "0");
  slot.Ask("M2");
  EXPECT_EQ(slot.Ask("R04"), "1234") << "what was written before stays";

  // Pulled during a session: put back, it waits for a new mode command.
  slot.Card().SetInserted(false);
  slot.Card().SetInserted(true);
  EXPECT_EQ(slot.Ask("R04"), kSilence);
}

TEST(PulledCard, LoaderAndAvrFallSilent) {
  auto card = MakeCard(20);
  card->InstallLoader();
  Slot slot(std::move(card));
  EXPECT_EQ(slot.Ask("M4"), "load");
  slot.Card().SetInserted(false);
  EXPECT_EQ(slot.Ask("Q0000"), kSilence);
  EXPECT_EQ(slot.Ask("M4"), kSilence);
  EXPECT_EQ(slot.Ask("M5"), "");
  EXPECT_EQ(slot.Ask("YAC530000"), kSilence);
  slot.Card().SetInserted(true);
  EXPECT_EQ(slot.Ask("YAC530000"), kSilence) << "serial programming starts with M5 again";
  slot.Ask("M5");
  EXPECT_EQ(slot.Ask("YAC530000"), "5300");
}

}  // namespace
}  // namespace kestrel::qvsim
