// One fault, one message: a programmer that falls silent in the AVR loader
// install's signature checks and erase, or in a step whose reply is not
// judged (the erase, the address step of a skipped word, the fuse and lock
// writes, the loaders' closing writes), and a link lost while a warning box is
// open. Every run ends without "READY", with exactly one message, the window
// closed once and its closing commands tried while the port was open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardRig.h"

namespace kestrel::cardtest {
namespace {

const char* const kLinkLost = "Connection to the programmer lost";
const char* const kUploadError = "Error while uploading EEPROM loader";

struct RunSetup {
  int card;
  TActionKind kind;
  bool prog, data, config, eep;
  // Every program word erased ($3FFF), so that the PIC pass only steps on.
  bool blankProgram = false;
  // An AVR Program that installs the loader ends locked unless it erases again.
  bool alwaysErase = false;
};

void Prepare(CardRig& r, const RunSetup& s) {
  r.SetBoxes(s.prog, s.data, s.config, s.eep);
  r.boxes.SetChecked(Box::cbAlwaysErase, s.alwaysErase);
  if (s.blankProgram) std::fill(r.devices.ProgBuf.begin(), r.devices.ProgBuf.end(), 0x3FFF);
}

// The commands of one fault-free run, keep-alives included, as the
// emulator's silence counter counts them.
std::vector<std::string> PlainRun(const RunSetup& s) {
  CardRig r(s.card);
  Prepare(r, s);
  const std::size_t from = r.sim.BinaryCommands().size();
  r.Execute(s.kind);
  EXPECT_TRUE(r.errors.Messages.empty()) << r.errors.Messages.front();
  EXPECT_EQ(r.view.Labels.back(), "READY");
  const auto& all = r.sim.BinaryCommands();
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

// The position of the nth (from 0) command equal to text; -1 when there is none.
int Nth(const std::vector<std::string>& log, const std::string& text, int nth = 0) {
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i] == text && nth-- == 0) return static_cast<int>(i);
  }
  return -1;
}

int Taken(const CardRig& r) {
  return static_cast<int>(r.sim.TextCommands().size() + r.sim.BinaryCommands().size());
}

// Runs s with the programmer silent from the operation's command at on: the one
// message shown, after the checks every such run must pass.
std::vector<std::string> SilentFrom(const RunSetup& s, int at, const std::string& run) {
  SCOPED_TRACE(run);
  CardRig r(s.card);
  Prepare(r, s);
  r.sim.Config().silentAfterCommands = Taken(r) + at;
  EXPECT_NO_THROW(r.Execute(s.kind));
  EXPECT_FALSE(r.view.Hung);
  EXPECT_EQ(r.view.Closes, 1);
  EXPECT_TRUE(r.actions.Aborted);
  EXPECT_NE(r.view.Labels.back(), "READY");
  EXPECT_TRUE(r.port.Connected());
  EXPECT_TRUE(ClosedWithItsCommands(r));
  EXPECT_EQ(r.errors.Messages.size(), 1u) << ::testing::PrintToString(r.errors.Messages);
  return r.errors.Messages;
}

// What the step that meets the silence says, by the first command not answered.
std::string MessageFor(const std::string& silent) {
  if (silent == "M5" || silent == "YAC530000") return "Sync error: ";
  if (silent == "Y58000000") return "Error while reading the lock and fuse bits";
  if (silent.rfind("Y30", 0) == 0) return "Error while reading the device signature";
  return kLinkLost;  // the erase's display, "DERAS" and the chip erase
}

// The AVR loader install begins with the erase, which checks the signature,
// and checks it again itself: silence anywhere in there is one message, from
// the step that meets it first.
TEST(OneMessage, SilenceInTheAvrInstallsSignatureChecksAndErase) {
  struct Case {
    RunSetup setup;
    int firstM5;  // the "M5" that opens the erase's check
  };
  const Case cases[] = {
      {{20, akProgram, false, false, false, true, false, true}, 0},
      {{22, akProgram, false, false, false, true, false, true}, 0},
      // Read checks the signature twice before the install.
      {{20, akRead, false, false, false, true}, 2},
      {{22, akRead, false, false, false, true}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> log = PlainRun(c.setup);
    const int from = Nth(log, "M5", c.firstM5);
    const int to = Nth(log, "DLOAD");
    ASSERT_GE(from, 0);
    ASSERT_GT(to, Nth(log, "YAC800000"));
    for (int at = from; at < to; ++at) {
      const std::string run = "card " + std::to_string(c.setup.card) +
                              (c.setup.kind == akRead ? " Read" : " Program") + ", silent from " +
                              log[static_cast<std::size_t>(at)] + " at " + std::to_string(at);
      const std::vector<std::string> messages = SilentFrom(c.setup, at, run);
      EXPECT_EQ(messages, std::vector<std::string>{MessageFor(log[static_cast<std::size_t>(at)])})
          << run;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The erase judges no reply, yet a programmer that answers nothing at all has
// gone: Erase ends with one message, never "READY".
TEST(OneMessage, SilentProgrammerDuringErase) {
  for (int card : {10, 11, 15, 20, 21, 22, 23, 24, 25}) {
    const RunSetup s{card, akErase, true, true, true, true};
    const std::vector<std::string> log = PlainRun(s);
    // Every command of the erase itself, up to the window's closing commands;
    // an AVR's signature check before it has messages of its own.
    const int from = card < 20 ? 0 : Nth(log, "Y30000000") + 1;
    const int to = Nth(log, "M0", card < 20 ? 1 : 0);
    ASSERT_GT(to, from) << card;
    for (int at = from; at < to; ++at) {
      const std::string run = "card " + std::to_string(card) + " Erase, silent from " +
                              log[static_cast<std::size_t>(at)];
      EXPECT_EQ(SilentFrom(s, at, run), std::vector<std::string>{kLinkLost}) << run;
    }
  }
}

// A loader install whose erase got no answer ends there: after the silent
// command only the window's closing commands go out.
TEST(OneMessage, ASilentEraseEndsTheLoaderInstallThere) {
  struct Case {
    RunSetup setup;
    std::string erase;
  };
  const Case cases[] = {
      {{11, akProgram, false, false, false, true}, "M1"},
      {{15, akRead, false, false, false, true}, "ErA"},
      {{20, akRead, false, false, false, true}, "YAC800000"},
      {{22, akProgram, false, false, false, true, false, true}, "YAC800000"},
  };
  for (const Case& c : cases) {
    const std::string run = "card " + std::to_string(c.setup.card) + ", silent from " + c.erase;
    SCOPED_TRACE(run);
    const std::vector<std::string> log = PlainRun(c.setup);
    const int at = Nth(log, c.erase);
    ASSERT_GE(at, 0);
    CardRig r(c.setup.card);
    Prepare(r, c.setup);
    const std::size_t from = r.sim.BinaryCommands().size();
    r.sim.Config().silentAfterCommands = Taken(r) + at;
    r.Execute(c.setup.kind);
    EXPECT_EQ(r.errors.Messages, std::vector<std::string>{kLinkLost});
    const auto& all = r.sim.BinaryCommands();
    const std::vector<std::string> after(all.begin() + static_cast<std::ptrdiff_t>(from) + at + 1,
                                         all.end());
    EXPECT_EQ(after, (std::vector<std::string>{"M0", "D----", "d    "}));
  }
}

// The steps whose replies are not judged, each met by silence: the operation
// stops there with the message of its step, or the plain one where the step
// has none.
TEST(OneMessage, SilenceInStepsWhoseRepliesAreNotJudged) {
  struct Case {
    const char* name;
    RunSetup setup;
    std::string command;  // the first command left unanswered
    int nth;              // which of them
    std::string message;
  };
  const Case cases[] = {
      {"address step of a skipped PIC word, card 10",
       {10, akProgram, true, false, false, false, true},
       "I",
       5,
       "Error while writing PIC program memory"},
      {"address step of the last skipped PIC word, card 15",
       {15, akProgram, true, false, false, false, true},
       "I",
       1023,
       "Error while writing PIC program memory"},
      {"fuse write, card 22",
       {22, akProgram, false, false, true, false},
       "YACBF0000",
       0,
       kLinkLost},
      {"lock write, card 22",
       {22, akProgram, false, false, true, false},
       "YACE60000",
       0,
       kLinkLost},
      {"lock write, card 20",
       {20, akProgram, false, false, true, false},
       "YACE60000",
       0,
       kLinkLost},
      {"AVR loader's fuse write, card 20",
       {20, akProgram, false, false, false, true, false, true},
       "YACBF0000",
       0,
       kUploadError},
      {"AVR loader's lock write, card 23",
       {23, akProgram, false, false, false, true, false, true},
       "YACF90000",
       0,
       kUploadError},
      {"PIC loader's configuration word, card 11",
       {11, akProgram, false, false, false, true},
       "L000D09",
       -1,
       kUploadError},
      {"PIC loader's configuration word, card 15 Read",
       {15, akRead, false, false, false, true},
       "L000001",
       -1,
       kUploadError},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> log = PlainRun(c.setup);
    int at = -1;
    if (c.nth >= 0) {
      at = Nth(log, c.command, c.nth);
    } else {
      // The last one: the loader's own words may hold the same value.
      const auto it = std::find(log.rbegin(), log.rend(), c.command);
      if (it != log.rend()) at = static_cast<int>(log.rend() - it) - 1;
    }
    ASSERT_GE(at, 0) << c.name;
    EXPECT_EQ(SilentFrom(c.setup, at, c.name), std::vector<std::string>{c.message}) << c.name;
  }
}

// The link lost while the Read warning is open: a port that fails under the
// keep-alive is shown by the keep-alive, a programmer that stopped answering
// it by the operation; never both.
TEST(OneMessage, LinkLostWhileTheReadWarningIsOpen) {
  struct Case {
    const char* name;
    bool portGone;
  };
  const Case cases[] = {{"port gone", true}, {"keep-alives missed", false}};
  for (int card : {11, 15, 20, 22}) {
    for (const Case& c : cases) {
      const std::string run = std::string(c.name) + ", card " + std::to_string(card);
      SCOPED_TRACE(run);
      CardRig r(card);
      r.SetBoxes(true, true, true, true);
      r.dialogs.WhileShown = [&r, &c] {
        if (c.portGone) {
          r.sim.Config().portGone = true;
        } else {
          r.sim.Config().missKeepAlives = 2;
        }
        r.loop.RunFor(2500);
      };
      ASSERT_NO_THROW(r.Execute(akRead));
      EXPECT_EQ(r.dialogs.Texts.size(), 1u);
      EXPECT_FALSE(r.port.Connected());
      EXPECT_TRUE(r.actions.Aborted);
      EXPECT_EQ(r.view.Closes, 1);
      EXPECT_NE(r.view.Labels.back(), "READY");
      ASSERT_EQ(r.errors.Messages.size(), 1u) << ::testing::PrintToString(r.errors.Messages);
      if (c.portGone) {
        EXPECT_NE(r.errors.Messages[0], kLinkLost);
      } else {
        EXPECT_EQ(r.errors.Messages[0], kLinkLost);
      }
    }
  }
}

}  // namespace
}  // namespace kestrel::cardtest
