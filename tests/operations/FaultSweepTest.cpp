// One Program of card 11 with every box on and automatic verify, broken at
// every command in turn: the programmer falls silent, a reply comes short,
// wrong or not hexadecimal, the card is pulled, the port goes away. Every run
// must end with one message, Aborted set, the window closed, the buffers as
// they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CardRig.h"

namespace kestrel::cardtest {
namespace {

constexpr int kCard = 11;

// The card's memories cut to a few rows, so that a run per command stays
// cheap; the loader install and every step of the sequence stay whole.
void ShortImage(CardRig& r) {
  r.devices.ProgBuf.assign(40, 0);
  r.devices.DataBuf.assign(20, 0);
  r.devices.EepBuf.assign(40, 0);
  for (std::size_t i = 0; i < r.devices.ProgBuf.size(); ++i) {
    r.devices.ProgBuf[i] = static_cast<std::uint16_t>((i * 0x135 + 1) & 0x3FFF);
  }
  for (std::size_t i = 0; i < r.devices.DataBuf.size(); ++i) {
    r.devices.DataBuf[i] = static_cast<std::uint16_t>((i * 7 + 1) & 0xFF);
  }
  for (std::size_t i = 0; i < r.devices.EepBuf.size(); ++i) {
    r.devices.EepBuf[i] = static_cast<std::uint16_t>((i * 13 + 2) & 0xFF);
  }
  r.devices.CfgIds = {1, 2, 3, 4};
  r.devices.CfgWord = 0x3FF1;
  r.devices.ShowDs9Config();
  r.SetBoxes(true, true, true, true);
  r.boxes.SetChecked(Box::cbVerify, true);
}

// Passes every command to the card; at the card command numbered At (from 0)
// the fault is switched on before the card answers it.
class FaultCard : public qvsim::ICardModel {
 public:
  explicit FaultCard(qvsim::SimCard& card) : card_(card) {}
  int CardStatus() const override { return card_.CardStatus(); }
  std::optional<std::string> Execute(const std::string& command) override {
    if (seen_++ == At && Fault) Fault();
    Log.push_back(command);
    return card_.Execute(command);
  }
  std::int64_t WorkTimeUs(const std::string& command) const override {
    return card_.WorkTimeUs(command);
  }
  int Seen() const { return seen_; }
  int At = -1;
  std::function<void()> Fault;
  std::vector<std::string> Log;

 private:
  qvsim::SimCard& card_;
  int seen_ = 0;
};

struct Snapshot {
  TBufArray prog, data, eep, ids;
  std::uint16_t cfg;
};

Snapshot Take(const TDevices& d) { return {d.ProgBuf, d.DataBuf, d.EepBuf, d.CfgIds, d.CfgWord}; }

// The window's own commands at the end, when the port was still there to try them.
bool ClosedWithItsCommands(const CardRig& r) {
  const auto& log = r.sim.BinaryCommands();
  std::vector<std::string> tail;
  for (auto it = log.rbegin(); it != log.rend() && tail.size() < 3; ++it) {
    if (*it != "*") tail.insert(tail.begin(), *it);
  }
  return tail == std::vector<std::string>{"M0", "D----", "d    "};
}

void ExpectCleanEnd(CardRig& r, const Snapshot& before, const std::string& run) {
  SCOPED_TRACE(run);
  EXPECT_FALSE(r.view.Hung);
  EXPECT_EQ(r.view.Closes, 1);
  EXPECT_FALSE(r.actions.Busy);
  EXPECT_TRUE(r.actions.Aborted);
  EXPECT_EQ(r.errors.Messages.size(), 1u)
      << r.errors.Messages.size() << " messages, last: "
      << (r.errors.Messages.empty() ? std::string("none") : r.errors.Messages.back());
  if (!r.errors.Messages.empty()) {
    EXPECT_FALSE(r.errors.Messages[0].empty());
  }
  EXPECT_NE(r.view.Labels.back(), "READY");
  // Program reads the buffers and never writes them.
  const Snapshot after = Take(r.devices);
  EXPECT_EQ(after.prog, before.prog);
  EXPECT_EQ(after.data, before.data);
  EXPECT_EQ(after.eep, before.eep);
  EXPECT_EQ(after.ids, before.ids);
  if (r.port.Connected()) {
    EXPECT_TRUE(ClosedWithItsCommands(r));
  }
}

// Commands the emulator has taken so far, as its silence counter counts them.
int Taken(const CardRig& r) {
  return static_cast<int>(r.sim.TextCommands().size() + r.sim.BinaryCommands().size());
}

// Commands of one fault-free Program.
int SequenceLength() {
  CardRig r(kCard);
  ShortImage(r);
  const auto sent = r.Execute(akProgram);
  EXPECT_TRUE(r.errors.Messages.empty());
  EXPECT_EQ(r.view.Labels.back(), "READY");
  return static_cast<int>(sent.size());
}

TEST(FaultSweep, SilenceAfterEveryCommandOfAProgram) {
  const int length = SequenceLength();
  ASSERT_GT(length, 700);
  // An error box left open long enough for two keep-alive ticks lets the link
  // close under the operation, which then ends without a second message.
  for (bool boxHeldOpen : {false, true}) {
    // Silence that begins with the window's three closing commands harms nothing.
    for (int n = 0; n < length - 3; ++n) {
      CardRig r(kCard);
      ShortImage(r);
      const Snapshot before = Take(r.devices);
      if (boxHeldOpen) r.errors.WhileShown = [&r] { r.loop.RunFor(2500); };
      r.sim.Config().silentAfterCommands = Taken(r) + n;
      ASSERT_NO_THROW(r.Execute(akProgram));
      ExpectCleanEnd(r, before,
                     "silent after " + std::to_string(n) + (boxHeldOpen ? ", box held open" : ""));
      if (HasFailure()) return;
    }
  }
}

struct FaultKind {
  const char* name;
  std::function<void(CardRig&, qvsim::SimCard&)> start;
};

TEST(FaultSweep, BrokenRepliesAPulledCardAndAVanishedPort) {
  const FaultKind kinds[] = {
      {"short reply", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().shortReplies = 1; }},
      {"wrong reply", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().wrongReplies = 1; }},
      {"non-hex reply", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().nonHexReplies = 1; }},
      {"card pulled", [](CardRig&, qvsim::SimCard& c) { c.SetInserted(false); }},
      {"port gone", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().portGone = true; }},
  };
  // The first card command of each step of the sequence and the one after it:
  // the erase, the loader words, the loader's configuration, "M4", the EEPROM
  // bytes, the second erase, the program words, their verify, the data, the
  // configuration area.
  std::vector<int> points;
  {
    CardRig r(kCard);
    ShortImage(r);
    FaultCard plain(*r.card);
    r.sim.SetCard(&plain);
    r.Execute(akProgram);
    const auto& log = plain.Log;
    std::string kind;
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == "I" || log[i].substr(0, 3) == kind) continue;
      kind = log[i].substr(0, 3);
      points.push_back(static_cast<int>(i));
      if (i + 1 < log.size()) points.push_back(static_cast<int>(i) + 1);
    }
    points.push_back(static_cast<int>(log.size()) - 1);
  }
  ASSERT_GT(points.size(), 10u);
  for (const FaultKind& kind : kinds) {
    for (int at : points) {
      CardRig r(kCard);
      ShortImage(r);
      FaultCard faulty(*r.card);
      r.sim.SetCard(&faulty);
      faulty.At = at;
      faulty.Fault = [&] { kind.start(r, *r.card); };
      const Snapshot before = Take(r.devices);
      ASSERT_NO_THROW(r.Execute(akProgram));
      const std::string run = std::string(kind.name) + " at card command " + std::to_string(at);
      if (faulty.Seen() <= at) {
        ADD_FAILURE() << run << ": the sequence has only " << faulty.Seen() << " card commands";
        continue;
      }
      // A reply the operation does not look at may be broken without harm.
      if (r.errors.Messages.empty() && !r.actions.Aborted) continue;
      ExpectCleanEnd(r, before, run);
    }
  }
}

}  // namespace
}  // namespace kestrel::cardtest
