// Time of the memory passes and of whole Program and Read operations through
// the Qt serial port, against the emulator on a pseudo-terminal at 115200 baud
// with the chips' write times, each as a ratio to its floor: the time its
// bytes take on the line, the chips' work time and the pauses the program
// asked for; and card 10's Read behind a USB serial adapter's latency timer.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "devices/DeviceCatalogue.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtTimer.h"
#include "qvsim/Cards.h"
#include "qvsim/PtyServer.h"
#include "state/Boxes.h"
#include "support/ActionsAndLink.h"
#include "support/KnownImage.h"
#include "support/LinkFakes.h"
#include "support/LoopActionsView.h"
#include "support/RecordingErrors.h"

namespace {

using namespace kestrel;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The real clock, with the pauses the program asks for added up.
class CountingClock : public IClock {
 public:
  std::int64_t NowMs() const override { return inner_.NowMs(); }
  void Sleep(int ms) override {
    if (ms > 0) askedMs += ms;
    inner_.Sleep(ms);
  }
  std::int64_t askedMs = 0;

 private:
  QtClock inner_;
};

// The operation window on the Qt loop, with the time the operation closed it.
class BenchView : public LoopActionsView {
 public:
  void EndModal() override {
    Ended = Clock::now();
    LoopActionsView::EndModal();
  }
  Clock::time_point Ended;
};

struct OkDialogs : IDialogs {
  void MessageBeep(unsigned) override {}
  int MessageBox(const std::string&, const std::string&, MsgType, unsigned) override {
    return mrOK;
  }
};

qvsim::SimConfig Programmer() {
  qvsim::SimConfig c;
  // Runs the carried firmware already: no upload on connecting.
  c.stamp = {0x10, 0x10, 0x04};
  return c;
}

// One card type: the emulator on its terminal, the link and the operation
// window as the program composes them, the Qt port on the host side.
struct Rig : ActionsStandIns {
  std::unique_ptr<qvsim::SimCard> card;
  qvsim::PtyServer server{Programmer(), /*pace=*/true};
  QtSerialPort port;
  QtTimer tim1;
  QtTimer timer1;
  CountingClock clock;
  QtEventPump pump;
  RecordingLinkView linkView;
  RecordingErrors errors;
  BenchView view;
  OkDialogs dialogs;
  ActionsAndLink link{{view, timer1, port, tim1, clock, pump, linkView, errors, dialogs}, *this};
  TActions& actions = link.actions;
  TCom& com = link.com;
  Clock::time_point started;

  explicit Rig(int code) : card(qvsim::MakeCard(code)) {
    tim1.SetCallback([this] { com.KeepAlive(); });
    timer1.SetCallback([this] {
      started = Clock::now();
      actions.Startup();
    });
    server.WithSim([this](qvsim::QvSim& s) {
      s.SetCard(card.get());
      return 0;
    });
    main.Device = code;
    devices.SetupDevice();
    for (Box b : {Box::cbSmartAuto, Box::cbSoundReady, Box::cbLockBit1, Box::cbLockBit2,
                  Box::cbAvrFuse, Box::cbAlwaysErase, Box::cbWarnEnable})
      boxes.SetChecked(b, false);
    for (Box b : {Box::cbProgMem, Box::cbDataMem, Box::cbConfig, Box::cbEepMem, Box::cbVerify})
      boxes.SetChecked(b, true);
  }

  bool Connect() {
    std::string error;
    if (!server.Open(&error)) {
      std::fprintf(stderr, "pseudo-terminal: %s\n", error.c_str());
      return false;
    }
    server.Start();
    linkView.PortName = server.Path();
    com.Connect();
    if (!errors.Messages.empty() || !port.Connected()) {
      std::fprintf(stderr, "no connection: %s\n",
                   errors.Messages.empty() ? "?" : errors.Messages.front().c_str());
      return false;
    }
    return true;
  }
  ~Rig() {
    com.Disconnect();
    server.Stop();
  }

  struct Floor {
    double wire = 0, chip = 0, asked = 0;
    std::size_t transactions = 0;  // binary commands, keep-alives included
    double Total() const { return wire + chip + asked; }
  };
  void ResetCounters() {
    server.WithSim([this](qvsim::QvSim& s) {
      s.ResetCounters();
      commandsBefore_ = s.BinaryCommands().size();
      return 0;
    });
    clock.askedMs = 0;
    errors.Messages.clear();
    actions.Aborted = false;
  }
  Floor TakeFloor() {
    Floor f;
    server.WithSim([&f, this](qvsim::QvSim& s) {
      f.wire = s.WireTimeUs() / 1e6;
      f.chip = static_cast<double>(s.ChipTimeUs()) / 1e6;
      f.transactions = s.BinaryCommands().size() - commandsBefore_;
      return 0;
    });
    f.asked = static_cast<double>(clock.askedMs) / 1e3;
    return f;
  }
  std::string Outcome() const {
    if (!errors.Messages.empty()) return "  FAILED: " + errors.Messages.front();
    if (actions.Aborted) return "  ABORTED";
    return "";
  }

 private:
  std::size_t commandsBefore_ = 0;
};

void Header() {
  std::printf("%-46s %8s %8s %8s %8s %7s %6s %7s %6s\n", "", "measured", "floor", "wire", "chip",
              "pauses", "tx", "us/tx", "ratio");
}

// us/tx: the time beyond the floor per transaction.
void Report(const std::string& what, double measured, const Rig::Floor& f,
            const std::string& outcome, const std::string& extra = "") {
  const double tx = static_cast<double>(std::max<std::size_t>(f.transactions, 1));
  std::printf("%-46s %8.3f %8.3f %8.3f %8.3f %7.3f %6zu %7.1f %6.3f%s%s\n", what.c_str(), measured,
              f.Total(), f.wire, f.chip, f.asked, f.transactions, (measured - f.Total()) * 1e6 / tx,
              measured / f.Total(), extra.c_str(), outcome.c_str());
  std::fflush(stdout);
}

constexpr int kRepeats = 3;
constexpr double kRepeatUpTo = 3.0;  // seconds of floor

std::string Ratio(double r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.3f", r);
  return buf;
}

// Every pass of card 10's four memories, called as the operations call them.
void CardTenPasses() {
  std::printf(
      "\nCard 10 (PIC16F84 + 24C16 on the contacts), one full pass of each memory, in the\n"
      "order run (the card starts erased; Program writes every element):\n");
  Header();
  Rig r(10);
  if (!r.Connect()) return;
  struct Memory {
    const char* name;
    bool eeprom;
    TMemoryArea area;
  };
  const Memory memories[] = {{"program", false, maProgram},
                             {"data", false, maData},
                             {"config", false, maConfig},
                             {"EEPROM", true, maProgram}};
  const struct {
    const char* name;
    TActionKind kind;
  } modes[] = {{"Read", akRead},
               {"Blank Check", akBlankCheck},
               {"Program", akProgram},
               {"Verify", akVerify}};
  for (const Memory& m : memories) {
    for (const auto& mode : modes) {
      if (mode.kind == akProgram) LoadKnownImage(r.devices, 10, ErasedWords::Replaced);
      // Short passes run three times: the best is the figure, the worst shows
      // what the machine's other work costs.
      double best = 0, worst = 0;
      Rig::Floor floor;
      std::string outcome;
      for (int run = 0; run < kRepeats; ++run) {
        r.ResetCounters();
        const auto t0 = Clock::now();
        if (m.eeprom)
          r.actions.DirectEepromPass(mode.kind);
        else
          r.actions.PicMemoryPass(m.area, mode.kind);
        const double measured = Seconds(Clock::now() - t0);
        floor = r.TakeFloor();
        if (outcome.empty()) outcome = r.Outcome();
        best = run == 0 ? measured : std::min(best, measured);
        worst = std::max(worst, measured);
        if (floor.Total() > kRepeatUpTo) break;
      }
      const std::string extra = floor.Total() > kRepeatUpTo
                                    ? std::string("  (one run)")
                                    : "  (best of 3; worst " + Ratio(worst / floor.Total()) + ")";
      Report(std::string(m.name) + " " + mode.name, best, floor, outcome, extra);
    }
  }
}

struct Prefix {
  int progWords = 0;  // 0: the whole memory
  int eepBytes = 0;
};

// Program with every Enable box and automatic verify on, then Read into
// cleared buffers, each timed from Timer1's first tick to the window's end.
void ProgramAndRead(int code, Prefix prefix) {
  Rig r(code);
  if (!r.Connect()) return;
  const DeviceInfo* row = FindDevice(code);
  std::string what = "card " + std::to_string(code);
  if (prefix.progWords > 0 && prefix.progWords < row->ProgWords) {
    r.devices.ProgBuf.resize(static_cast<std::size_t>(prefix.progWords));
    what += " prog " + std::to_string(prefix.progWords) + "/" + std::to_string(row->ProgWords);
  }
  if (prefix.eepBytes > 0 && prefix.eepBytes < row->EepBytes) {
    r.devices.EepBuf.resize(static_cast<std::size_t>(prefix.eepBytes));
    what += " eep " + std::to_string(prefix.eepBytes) + "/" + std::to_string(row->EepBytes);
  }
  LoadKnownImage(r.devices, code, ErasedWords::Replaced);
  const TBufArray prog = r.devices.ProgBuf, data = r.devices.DataBuf, eep = r.devices.EepBuf;

  for (TActionKind kind : {akProgram, akRead}) {
    if (kind == akRead) {
      for (TBufArray* b : {&r.devices.ProgBuf, &r.devices.DataBuf, &r.devices.EepBuf})
        std::fill(b->begin(), b->end(), 0);
    }
    r.ResetCounters();
    r.actions.Execute(kind);
    const double measured = Seconds(r.view.Ended - r.started);
    std::string outcome = r.Outcome();
    if (outcome.empty() && (r.view.Labels.empty() || r.view.Labels.back() != "READY"))
      outcome = "  NOT READY";
    if (kind == akRead && outcome.empty() &&
        (r.devices.ProgBuf != prog || r.devices.DataBuf != data || r.devices.EepBuf != eep))
      outcome = "  READ-BACK DIFFERS";
    Report(what + (kind == akProgram ? " Program" : " Read"), measured, r.TakeFloor(), outcome);
  }
}

// Read of card 10 behind a USB serial adapter: every reply held back for the
// adapter's latency timer, at its usual default (16 ms) and at the low-latency
// setting (1 ms) the port asks the driver for; 0 ms is the line alone.
void CardTenReadAtLatencies() {
  std::printf(
      "\nCard 10 Read (all Enable boxes on) behind a USB serial adapter: the emulator holds\n"
      "each reply for the adapter's latency timer before it goes on the line. The card\n"
      "is programmed first with no latency; the floor leaves the latency out:\n");
  Header();
  Rig r(10);
  if (!r.Connect()) return;
  LoadKnownImage(r.devices, 10, ErasedWords::Replaced);
  const TBufArray prog = r.devices.ProgBuf, data = r.devices.DataBuf, eep = r.devices.EepBuf;
  r.ResetCounters();
  r.actions.Execute(akProgram);
  if (!r.Outcome().empty()) {
    std::printf("card 10 Program%s\n", r.Outcome().c_str());
    return;
  }
  for (int latency : {16, 1, 0}) {
    r.server.WithSim([latency](qvsim::QvSim& s) {
      s.Config().replyLatencyMs = latency;
      return 0;
    });
    for (TBufArray* b : {&r.devices.ProgBuf, &r.devices.DataBuf, &r.devices.EepBuf})
      std::fill(b->begin(), b->end(), 0);
    r.ResetCounters();
    r.actions.Execute(akRead);
    const double measured = Seconds(r.view.Ended - r.started);
    std::string outcome = r.Outcome();
    if (outcome.empty() && (r.view.Labels.empty() || r.view.Labels.back() != "READY"))
      outcome = "  NOT READY";
    if (outcome.empty() &&
        (r.devices.ProgBuf != prog || r.devices.DataBuf != data || r.devices.EepBuf != eep))
      outcome = "  READ-BACK DIFFERS";
    Report("card 10 Read, reply latency " + std::to_string(latency) + " ms", measured,
           r.TakeFloor(), outcome);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  {
    qvsim::PtyServer probe{Programmer(), true};
    std::string error;
    if (!probe.Open(&error)) {
      std::fprintf(stderr, "pseudo-terminal: %s\n", error.c_str());
      return 1;
    }
    std::printf("pseudo-terminal delay taken off the line schedule: %.1f us up, %.1f us down\n",
                probe.UpDelayUs(), probe.DownDelayUs());
  }
  std::printf(
      "Times in seconds. floor = wire (bytes both ways x 10 bits / 115200) + chip (the card\n"
      "model's work time: PIC write 4 ms, PIC erase 10 ms, 24Cxx write 5 ms, held back before\n"
      "the reply) + pauses (every Sleep the program asked for, counted through the clock).\n"
      "Overlap: the AVR model holds no reply back; its flash and EEPROM writes take 4 ms\n"
      "inside the chip (a write that comes sooner is lost, and the Read shows it) and run\n"
      "during the 4 ms pauses the program takes after each AVR write, so those are counted\n"
      "once, as pauses.\n"
      "The PIC and 24Cxx writes are held before the reply, where the host waits on the port\n"
      "and asks no pause: they do not overlap anything and are added.\n");

  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "passes") CardTenPasses();
  if (only == "passes") return 0;
  if (only.empty() || only == "latency") CardTenReadAtLatencies();
  if (only == "latency") return 0;

  std::printf(
      "\nProgram (all Enable boxes on, automatic verify on) into a blank card, then Read into\n"
      "cleared buffers, from Timer1's first tick to the window's close (the 500 ms READY\n"
      "pause and the closing commands included). Cards 11, 20 and 25 time a prefix of\n"
      "their program memory and EEPROM (the first N of M elements, \"prog N/M\", \"eep N/M\")\n"
      "to keep the run short; the data memory and configuration are whole, and the\n"
      "loader installs, erases and checks run as in a full operation:\n");
  Header();
  ProgramAndRead(10, {});
  ProgramAndRead(11, {2048, 2048});
  ProgramAndRead(20, {1024, 2048});
  ProgramAndRead(25, {1024, 2048});
  return 0;
}
