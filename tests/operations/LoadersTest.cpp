// The EEPROM transfers through the loader: up to six sends a byte, a wrong
// echo fails at once, a loader that does not answer "load" stops everything.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CardRig.h"

namespace kestrel::cardtest {
namespace {

// Replies to the loader commands for one address come from a script, in turn;
// everything else goes to the card.
class ScriptedLoader : public qvsim::ICardModel {
 public:
  explicit ScriptedLoader(qvsim::SimCard& card) : card_(card) {}
  int CardStatus() const override { return card_.CardStatus(); }
  std::optional<std::string> Execute(const std::string& command) override {
    if (command == "M4" && M4) return *M4;
    const bool target = command.rfind(Prefix, 0) == 0;
    if (target && next_ < Script.size()) return Script[next_++];
    return card_.Execute(command);
  }
  std::string Prefix;  // e.g. "X0005"
  std::vector<std::optional<std::string>> Script;
  std::optional<std::string> M4;

 private:
  qvsim::SimCard& card_;
  std::size_t next_ = 0;
};

struct TransferCase {
  const char* name;
  TActionKind kind;
  std::vector<std::optional<std::string>> script;  // for address 5
  int sends;                                       // of the address-5 command
  std::vector<std::string> messages;
};

class LoaderTransfer : public ::testing::TestWithParam<TransferCase> {};

TEST_P(LoaderTransfer, RetriesAndMessages) {
  const TransferCase& c = GetParam();
  CardRig r(15);
  r.SetBoxes(false, false, false, true);
  r.boxes.SetChecked(Box::cbWarnEnable, false);
  ScriptedLoader loader(*r.card);
  r.sim.SetCard(&loader);
  std::fill(r.devices.EepBuf.begin(), r.devices.EepBuf.end(), 0x5A);
  loader.Prefix = c.kind == akProgram ? "X00055A" : "Q0005";
  loader.Script = c.script;
  const auto sent = r.Execute(c.kind);
  EXPECT_EQ(SentCount(sent, loader.Prefix), c.sends);
  EXPECT_EQ(r.errors.Messages, c.messages);
  // A failed byte ends the transfer before the next address.
  EXPECT_EQ(CountPrefix(sent, c.kind == akProgram ? "X0006" : "Q0006"), c.messages.empty());
  if (c.kind == akRead && c.messages.empty()) {
    EXPECT_EQ(r.devices.EepBuf[5], 0xC3);
  }
}

const std::optional<std::string> kSilent = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderTransfer,
    ::testing::Values(
        TransferCase{"WriteSixthSendAnswers",
                     akProgram,
                     {kSilent, kSilent, "5", kSilent, "ZZZ", "5A"},
                     6,
                     {}},
        TransferCase{"WriteSixSendsWithoutReply",
                     akProgram,
                     {kSilent, kSilent, kSilent, kSilent, kSilent, kSilent},
                     6,
                     {"Error while writing EEPROM Memory"}},
        TransferCase{"WriteWrongEchoFailsAtOnce",
                     akProgram,
                     {"5B"},
                     1,
                     {"Error while writing EEPROM Memory"}},
        TransferCase{
            "ReadSixthSendAnswers", akRead, {kSilent, "C", kSilent, kSilent, kSilent, "C3"}, 6, {}},
        TransferCase{"ReadSixSendsWithoutReply",
                     akRead,
                     {kSilent, kSilent, kSilent, kSilent, kSilent, "1"},
                     6,
                     {"Error reading EEPROM Memory"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Any answer to "M4" but "load" exactly: the message, and nothing more is sent.
TEST(LoaderMode, OnlyLoadExactlyCounts) {
  for (const char* answer : {"Load", "load ", "", "lo"}) {
    CardRig r(15);
    r.SetBoxes(false, false, false, true);
    ScriptedLoader loader(*r.card);
    r.sim.SetCard(&loader);
    loader.M4 = std::string(answer);
    const auto sent = r.Execute(akProgram);
    EXPECT_EQ(r.errors.Messages, std::vector<std::string>{"EEPROM loader doesn't work"}) << answer;
    ASSERT_EQ(SentCount(sent, "M4"), 1);
    const auto m4 = std::find(sent.begin(), sent.end(), "M4");
    EXPECT_EQ(std::vector<std::string>(m4 + 1, sent.end()),
              (std::vector<std::string>{"M0", "D----", "d    "}))
        << answer;
  }
}

// Which image and which configuration word each loader card gets.
TEST(LoaderInstall, ImageAndConfigurationWordByCard) {
  struct Row {
    int code;
    int words;
    const char* lastCommand;
  };
  for (const Row& row :
       {Row{11, 189, "L000D09"}, Row{12, 189, "L000D09"}, Row{15, 206, "L000001"},
        Row{22, 197, "M5"}, Row{23, 197, "M5"}, Row{20, 203, "M5"}, Row{25, 203, "M5"}}) {
    CardRig r(row.code);
    r.SetBoxes(false, false, false, true);
    r.devices.EepBuf.assign(1, 0);  // the transfer is not what is looked at here
    const auto sent = r.Execute(akProgram);
    const bool pic = row.lastCommand[0] == 'L';
    EXPECT_EQ(CountPrefix(sent, pic ? "L00" : "Y48"), row.words + (pic ? 1 : 0)) << row.code;
    EXPECT_EQ(r.view.Total, 0);  // the transfer's bar, over the one byte
    const auto m4 = std::find(sent.begin(), sent.end(), "M4");
    ASSERT_NE(m4, sent.begin());
    EXPECT_EQ(*(m4 - 1), row.lastCommand) << row.code;
    EXPECT_TRUE(r.card->HasLoader()) << row.code;
  }
}

}  // namespace
}  // namespace kestrel::cardtest
