// Whole operations broken at every command in turn: a Program of card 11 and
// of card 22 (each with every box on and automatic verify) and a Read of card
// 20 with every box on. The programmer falls silent, a reply comes short,
// wrong or not hexadecimal, the card is pulled, the port goes away. Every run
// must end with one message, Aborted set, the window closed once, the buffers
// as they were (a Read: each element as it was or as the card holds it).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CardRig.h"
#include "devices/DeviceCatalogue.h"

namespace kestrel::cardtest {
namespace {

struct Sweep {
  const char* name;
  int code;
  TActionKind kind;
  // Silence at every command; otherwise at the first and last few commands of
  // each step, which the long loader and memory stretches only repeat.
  bool everyCommand;
};

// The AVR runs end with one message also where the operation looks at no
// reply: a check that fails inside the loader install's erase, and silence
// from the fuse and lock writes on.
const Sweep kSweeps[] = {
    {"Card11Program", 11, akProgram, true},
    {"Card22Program", 22, akProgram, false},
    {"Card20Read", 20, akRead, false},
};

void PrintTo(const Sweep& sweep, std::ostream* os) { *os << sweep.name; }

std::uint16_t Pattern(std::size_t i, unsigned mul, unsigned add, unsigned mask) {
  return static_cast<std::uint16_t>((i * mul + add) & mask);
}

// The card's memories cut to a few rows, so that a run per command stays
// cheap; the loader install and every step of the sequence stay whole. A
// Program writes the buffers' rows into a blank card; a Read gets the rows
// from the card into cleared buffers.
void ShortImage(CardRig& r, const Sweep& sweep) {
  const bool pic = IsPicDevice(sweep.code);
  const unsigned word = pic ? 0x3FFF : 0xFFFF;
  TDevices& d = r.devices;
  d.ProgBuf.assign(40, 0);
  d.DataBuf.assign(20, 0);
  d.EepBuf.assign(40, 0);
  auto& prog = sweep.kind == akRead ? r.card->Prog() : d.ProgBuf;
  auto& data = sweep.kind == akRead ? r.card->Data() : d.DataBuf;
  auto& eep = sweep.kind == akRead ? r.card->Eep() : d.EepBuf;
  for (std::size_t i = 0; i < 40; ++i) prog[i] = Pattern(i, 0x135, 1, word);
  for (std::size_t i = 0; i < 20; ++i) data[i] = Pattern(i, 7, 1, 0xFF);
  for (std::size_t i = 0; i < 40; ++i) eep[i] = Pattern(i, 13, 2, 0xFF);
  if (pic) {
    d.CfgIds = {1, 2, 3, 4};
    d.CfgWord = 0x3FF1;
    d.ShowDs9Config();
  }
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
    Count(command);
    return card_.Execute(command);
  }
  std::optional<std::string> ExecuteAt(const std::string& command, std::int64_t nowUs) override {
    Count(command);
    return card_.ExecuteAt(command, nowUs);
  }
  std::int64_t WorkTimeUs(const std::string& command) const override {
    return card_.WorkTimeUs(command);
  }
  int Seen() const { return seen_; }
  int At = -1;
  std::function<void()> Fault;
  std::vector<std::string> Log;

 private:
  void Count(const std::string& command) {
    if (seen_++ == At && Fault) Fault();
    Log.push_back(command);
  }

  qvsim::SimCard& card_;
  int seen_ = 0;
};

struct Snapshot {
  TBufArray prog, data, eep, ids;
  std::uint16_t cfg;
};

Snapshot Take(const TDevices& d) { return {d.ProgBuf, d.DataBuf, d.EepBuf, d.CfgIds, d.CfgWord}; }

// What a Read may leave in the buffers: the card's rows.
Snapshot TakeCard(const qvsim::SimCard& c, const TDevices& d) {
  auto rows = [](const std::vector<std::uint16_t>& m, std::size_t n) {
    return TBufArray(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n));
  };
  return {rows(c.Prog(), d.ProgBuf.size()), rows(c.Data(), d.DataBuf.size()),
          rows(c.Eep(), d.EepBuf.size()), d.CfgIds, d.CfgWord};
}

// Every element as it was, or (a Read) as the card held it; no buffer resized.
void ExpectBuffers(const TBufArray& after, const TBufArray& before, const TBufArray& card,
                   bool read, const char* name) {
  ASSERT_EQ(after.size(), before.size()) << name;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i] || (read && after[i] == card[i])) continue;
    ADD_FAILURE() << name << "[" << i << "] holds " << after[i];
    return;
  }
}

struct Before {
  Snapshot buffers;
  Snapshot card;
};

Before TakeBefore(const CardRig& r) { return {Take(r.devices), TakeCard(*r.card, r.devices)}; }

void ExpectCleanEnd(CardRig& r, const Sweep& sweep, const Before& before, const std::string& run) {
  SCOPED_TRACE(std::string(sweep.name) + ", " + run);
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
  // Program reads the buffers and never writes them; Read writes only what it read.
  const bool read = sweep.kind == akRead;
  const Snapshot after = Take(r.devices);
  ExpectBuffers(after.prog, before.buffers.prog, before.card.prog, read, "ProgBuf");
  ExpectBuffers(after.data, before.buffers.data, before.card.data, read, "DataBuf");
  ExpectBuffers(after.eep, before.buffers.eep, before.card.eep, read, "EepBuf");
  EXPECT_EQ(after.ids, before.buffers.ids);
  if (r.port.Connected()) {
    EXPECT_TRUE(ClosedWithItsCommands(r));
  }
}

// Commands the emulator has taken so far, as its silence counter counts them.
int Taken(const CardRig& r) {
  return static_cast<int>(r.sim.TextCommands().size() + r.sim.BinaryCommands().size());
}

// The binary commands of one fault-free run, keep-alives included, as the
// silence counter meets them.
std::vector<std::string> FaultFree(const Sweep& sweep) {
  CardRig r(sweep.code);
  ShortImage(r, sweep);
  const std::size_t from = r.sim.BinaryCommands().size();
  r.Execute(sweep.kind);
  EXPECT_TRUE(r.errors.Messages.empty());
  EXPECT_EQ(r.view.Labels.back(), "READY");
  const auto& log = r.sim.BinaryCommands();
  return {log.begin() + static_cast<std::ptrdiff_t>(from), log.end()};
}

// The kind of a command, for cutting a run into its steps: address steps,
// display updates and keep-alives belong to the step around them, and the two
// halves of an AVR word to one step.
std::string Kind(const std::string& c) {
  if (c == "I" || c == "*" || (!c.empty() && c[0] == 'D')) return "";
  const std::string k = c.substr(0, 3);
  if (k == "Y48") return "Y40";
  if (k == "Y28") return "Y20";
  return k;
}

// Silence points: every command, or of each stretch of one kind its first
// and last few, with the commands between stretches.
std::vector<int> SilencePoints(const std::vector<std::string>& log, bool every) {
  constexpr int kEnds = 4;
  std::vector<int> points;
  const int n = static_cast<int>(log.size());
  int stretchStart = 0;
  std::string kind;
  for (int i = 0; i < n; ++i) {
    const std::string k = Kind(log[static_cast<std::size_t>(i)]);
    if (!k.empty() && k != kind) {
      kind = k;
      stretchStart = i;
    }
    // The end of this stretch: the next command of another kind.
    int stretchEnd = i;
    for (int j = i + 1; j < n; ++j) {
      const std::string kj = Kind(log[static_cast<std::size_t>(j)]);
      if (!kj.empty() && kj != kind) break;
      stretchEnd = j;
    }
    if (every || i - stretchStart < kEnds || stretchEnd - i < kEnds) points.push_back(i);
  }
  return points;
}

class FaultSweep : public ::testing::TestWithParam<Sweep> {};

TEST_P(FaultSweep, SilenceAfterEveryCommand) {
  const Sweep& sweep = GetParam();
  const std::vector<std::string> log = FaultFree(sweep);
  ASSERT_GT(log.size(), 500u);
  const std::vector<int> points = SilencePoints(log, sweep.everyCommand);
  // An error box left open long enough for two keep-alive ticks lets the link
  // close under the operation, which then ends without a second message.
  for (bool boxHeldOpen : {false, true}) {
    for (int n : points) {
      // Silence that begins with the window's three closing commands harms nothing.
      if (n >= static_cast<int>(log.size()) - 3) break;
      CardRig r(sweep.code);
      ShortImage(r, sweep);
      const Before before = TakeBefore(r);
      if (boxHeldOpen) r.errors.WhileShown = [&r] { r.loop.RunFor(2500); };
      r.sim.Config().silentAfterCommands = Taken(r) + n;
      ASSERT_NO_THROW(r.Execute(sweep.kind));
      ExpectCleanEnd(r, sweep, before,
                     "silent from " + log[static_cast<std::size_t>(n)] + " (command " +
                         std::to_string(n) + ")" + (boxHeldOpen ? ", box held open" : ""));
      if (HasFailure()) return;
    }
  }
}

struct FaultKind {
  const char* name;
  std::function<void(CardRig&, qvsim::SimCard&)> start;
};

TEST_P(FaultSweep, BrokenRepliesAPulledCardAndAVanishedPort) {
  const Sweep& sweep = GetParam();
  const FaultKind kinds[] = {
      {"short reply", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().shortReplies = 1; }},
      {"wrong reply", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().wrongReplies = 1; }},
      {"non-hex reply", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().nonHexReplies = 1; }},
      {"card pulled", [](CardRig&, qvsim::SimCard& c) { c.SetInserted(false); }},
      {"port gone", [](CardRig& r, qvsim::SimCard&) { r.sim.Config().portGone = true; }},
  };
  // The first card command of each step of the sequence and the one after it:
  // the erase, the loader words, the loader's configuration, "M4", the EEPROM
  // bytes, the signature checks, the memory words, their verify, the data,
  // the configuration area or the fuse and lock bits.
  std::vector<int> points;
  {
    CardRig r(sweep.code);
    ShortImage(r, sweep);
    FaultCard plain(*r.card);
    r.sim.SetCard(&plain);
    r.Execute(sweep.kind);
    const auto& log = plain.Log;
    std::string kind;
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == "I" || Kind(log[i]) == kind) continue;
      kind = Kind(log[i]);
      points.push_back(static_cast<int>(i));
      if (i + 1 < log.size()) points.push_back(static_cast<int>(i) + 1);
    }
    points.push_back(static_cast<int>(log.size()) - 1);
  }
  ASSERT_GT(points.size(), 10u);
  for (const FaultKind& kind : kinds) {
    for (int at : points) {
      CardRig r(sweep.code);
      ShortImage(r, sweep);
      FaultCard faulty(*r.card);
      r.sim.SetCard(&faulty);
      faulty.At = at;
      faulty.Fault = [&] { kind.start(r, *r.card); };
      const Before before = TakeBefore(r);
      ASSERT_NO_THROW(r.Execute(sweep.kind));
      const std::string run = std::string(kind.name) + " at card command " + std::to_string(at) +
                              " (" + faulty.Log[static_cast<std::size_t>(at)] + ")";
      if (faulty.Seen() <= at) {
        ADD_FAILURE() << sweep.name << ", " << run << ": the sequence has only " << faulty.Seen()
                      << " card commands";
        continue;
      }
      // A reply the operation does not look at may be broken without harm.
      if (r.errors.Messages.empty() && !r.actions.Aborted) continue;
      ExpectCleanEnd(r, sweep, before, run);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultSweep, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<Sweep>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace kestrel::cardtest
