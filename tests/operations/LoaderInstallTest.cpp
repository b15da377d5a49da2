// The loader installs when a word fails or Abort is pressed: one message, no
// configuration word, fuse or lock write after it, and the chip left holding
// the words written so far. The image holds an erased-value word, which must
// go out like any other.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "WindowRig.h"
#include "devices/DeviceCatalogue.h"
#include "support/CommandStream.h"

namespace kestrel {
namespace {

using namespace window_rig;
using Cmds = std::vector<std::string>;
using Reply = HookedCard::Reply;

// Word 3 is the controller's erased value.
const std::vector<std::uint16_t> kPicImage = {0x2801, 0x0183, 0x1683, 0x3FFF,
                                              0x0085, 0x1283, 0x0A8D, 0x0008};
const std::vector<std::uint16_t> kAvrImage = {0xC001, 0x9508, 0xE0F0, 0xFFFF,
                                              0xBF0D, 0x2700, 0x95E8, 0xCFFF};

std::vector<std::uint8_t> Bytes(const std::vector<std::uint16_t>& words) {
  std::vector<std::uint8_t> out;
  for (std::uint16_t w : words) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return out;
}

enum class Fault { None, Answer, Abort };

struct InstallRow {
  const char* name;
  int code;
  Fault fault;
  const char* prefix;  // the command of the failing word, e.g. "L00"
  int word;            // loader word it hits, from 0
  Reply reply;         // for Fault::Answer
  std::vector<std::string> messages;
  const char* stream;  // stream::Condensed of the Program, closing commands included
  int sent;            // loader words whose commands went out
  int held;            // loader words the chip holds afterwards
};

// The loader word commands in order, as the image gives them.
Cmds WordCommands(bool pic, const std::vector<std::uint16_t>& image, int sent) {
  Cmds out;
  for (int k = 0; k < sent; ++k) {
    const unsigned w = image[static_cast<std::size_t>(k)];
    const unsigned a = static_cast<unsigned>(k);
    if (pic) {
      out.push_back("L00" + qv::Hex4(w));
    } else {
      out.push_back("Y40" + qv::Hex4(a) + qv::Hex2(w & 0xFF));
      out.push_back("Y48" + qv::Hex4(a) + qv::Hex2(w >> 8));
    }
  }
  return out;
}

const char* const kUpload = "Error while uploading EEPROM loader";
// The emulator's loader answers "M4" only for the image the card type carries.
const char* const kNoLoader = "EEPROM loader doesn't work";

void PrintTo(const InstallRow& row, std::ostream* os) { *os << row.name; }

class LoaderInstall : public ::testing::TestWithParam<InstallRow> {};

TEST_P(LoaderInstall, StopsAtTheFailedWordAndWritesNoConfiguration) {
  const InstallRow& row = GetParam();
  const bool pic = IsPicDevice(row.code);
  const std::vector<std::uint16_t>& image = pic ? kPicImage : kAvrImage;
  const std::vector<std::uint8_t> bytes = Bytes(image);
  ActionsRig rig(row.code);
  rig.loaderImage = [&bytes](std::string_view) { return std::span<const std::uint8_t>(bytes); };
  rig.boxes.SetChecked(Box::cbProgMem, false);
  rig.boxes.SetChecked(Box::cbDataMem, false);
  rig.boxes.SetChecked(Box::cbConfig, false);
  rig.boxes.SetChecked(Box::cbEepMem, true);
  for (Box b : {Box::cbLockBit1, Box::cbLockBit2, Box::cbAvrFuse}) rig.boxes.SetChecked(b, false);
  int seen = 0;
  rig.hooked.Hook = [&](const std::string& c) -> std::optional<Reply> {
    if (row.fault == Fault::None || c.rfind(row.prefix, 0) != 0 || seen++ != row.word) {
      return std::nullopt;
    }
    if (row.fault == Fault::Answer) return row.reply;
    rig.actions.ButCancelClick();  // pressed while this word goes out
    return std::nullopt;
  };
  const std::size_t from = rig.sim.TimedCommands().size();
  rig.ForgetCommands();
  rig.actions.Execute(akProgram);

  EXPECT_EQ(rig.errors.Messages, row.messages);
  EXPECT_EQ(stream::Condensed(rig.sim.TimedCommands(), from), row.stream);
  Cmds words;
  for (const std::string& c : rig.Commands()) {
    const bool word = pic ? c.rfind("L00", 0) == 0 : c.rfind("Y4", 0) == 0;
    if (word) words.push_back(c);
  }
  // Every word up to the failure went out, the erased-value word too; after a
  // fault no configuration word follows.
  const bool whole = static_cast<std::size_t>(row.sent) == image.size() &&
                     (row.messages.empty() || row.messages.front() != kUpload);
  Cmds expected = WordCommands(pic, image, row.sent);
  if (pic && whole) {
    expected.push_back(row.code == 15 ? "L000001" : "L000D09");
  }
  EXPECT_EQ(words, expected);

  const std::vector<std::uint16_t>& prog = rig.card->Prog();
  const std::uint16_t blank = pic ? 0x3FFF : 0xFFFF;
  for (int k = 0; k < row.held; ++k) EXPECT_EQ(prog[k], image[k]) << "word " << k;
  for (std::size_t k = static_cast<std::size_t>(row.sent); k < prog.size(); ++k) {
    ASSERT_EQ(prog[k], blank) << "word " << k;
  }
  if (pic) {
    const std::uint16_t loaderCfg = FindDevice(row.code)->LoaderConfigWord;
    EXPECT_EQ(rig.card->ConfigWord(), whole ? loaderCfg : 0x3FFF);
  } else {
    // Only a whole install locks the chip; the fuse stays unprogrammed.
    EXPECT_EQ(rig.card->LockBit1(), whole);
    EXPECT_EQ(rig.card->LockBit2(), whole);
    EXPECT_FALSE(rig.card->FuseProgrammed());
  }
}

const InstallRow kInstallRows[] = {
    {"PicWholeImage",
     15,
     Fault::None,
     "",
     0,
     std::nullopt,
     {kNoLoader},
     "d____ DERAS +200ms M1 ErA M0 M2 DLOAD (L00 I) x 8 M2 P003FFF I x 7 L000001 M4 M0 D---- d____",
     8,
     8},
    {"PicWrongReadBackAtWord5",
     15,
     Fault::Answer,
     "L00",
     5,
     Reply("0000"),
     {kUpload},
     "d____ DERAS +200ms M1 ErA M0 M2 DLOAD (L00 I) x 6 M0 D---- d____",
     6,
     5},
    {"PicShortReplyAtWord4",
     11,
     Fault::Answer,
     "L00",
     4,
     Reply("3FF"),
     {kUpload},
     "d____ DERAS +200ms M1 ErA M0 M2 DLOAD (L00 I) x 5 M0 D---- d____",
     5,
     4},
    {"PicAbortAtWord2",
     12,
     Fault::Abort,
     "L00",
     2,
     std::nullopt,
     {},
     "d____ DERAS +200ms M1 ErA M0 M2 DLOAD (L00 I) x 3 M0 D---- d____",
     3,
     3},
    {"AvrWholeImage",
     20,
     Fault::None,
     "",
     0,
     std::nullopt,
     {kNoLoader},
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 8 YACBF0000 +100ms YACF90000 "
     "+100ms M0 +100ms M5 M4 M0 D---- d____",
     8,
     8},
    {"AvrShortLowReplyAtWord5",
     20,
     Fault::Answer,
     "Y40",
     5,
     Reply("40"),
     {kUpload},
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 6 M0 D---- d____",
     6,
     5},
    {"AvrSilentHighByteAtWord4",
     22,
     Fault::Answer,
     "Y48",
     4,
     std::nullopt,
     {kUpload},
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 4 Y4000040D +4ms Y480004BF +154ms "
     "M0 D---- "
     "d____",
     5,
     4},
    // Only the length of a write reply counts.
    {"AvrOtherEchoOfFourCharactersGoesOn",
     23,
     Fault::Answer,
     "Y40",
     5,
     Reply("0000"),
     {kNoLoader},
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 8 YACBF0000 +100ms YACF90000 "
     "+100ms M0 +100ms M5 M4 M0 D---- d____",
     8,
     5},
    {"AvrAbortAtWord2",
     21,
     Fault::Abort,
     "Y40",
     2,
     std::nullopt,
     {},
     "M5 YAC530000 Y30000200 Y30000100 Y30000000 d____ DERAS +200ms YAC800000 +200ms M5 YAC530000 "
     "Y30000200 Y30000100 Y30000000 DLOAD (Y40 +4ms Y48 +4ms) x 3 M0 D---- d____",
     3,
     3},
};

INSTANTIATE_TEST_SUITE_P(Rows, LoaderInstall, ::testing::ValuesIn(kInstallRows),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kestrel
