#pragma once

// One card type end to end: TActions over TCom, the in-process emulator with
// the card of that code, the device memories and the live boxes, all on the
// virtual clock. Execute() runs one operation as the main window would.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvsim/Cards.h"
#include "support/LinkFakes.h"
#include "support/SimActionsRig.h"

namespace kestrel::cardtest {

// The operation window's widgets; the modal showing runs the virtual loop.
class CardView : public IActionsView {
 public:
  explicit CardView(qvsim::VirtualLoop& loop) : loop_(loop) {}

  void SetCaption(const std::string& c) override { Captions.push_back(c); }
  void CentreOnMain() override {}
  void SetLabelText(const std::string& t) override { Labels.push_back(t); }
  void SetLabelVisible(bool) override {}
  void SetBarTotalParts(int total) override { Total = total; }
  void SetBarPartsComplete(int done) override {
    Done = done;
    MaxDone = std::max(MaxDone, done);
  }
  void SetBarVisible(bool) override {}
  void SetBarShowPercent(bool on) override { Percent = on; }
  void SetBarTop(int) override {}
  void SetCancelEnabled(bool on) override { Cancel = on; }
  bool CancelEnabled() const override { return Cancel; }
  void ShowModal() override {
    shown_ = true;
    ended_ = false;
    // A day of virtual time is far beyond any operation: past it the run hangs.
    for (int ms = 0; !ended_ && ms < 24 * 3600 * 1000; ms += 10) loop_.RunFor(10);
    Hung = !ended_;
    shown_ = false;
  }
  void EndModal() override {
    ended_ = true;
    ++Closes;
  }
  void ShowModeless() override { shown_ = true; }
  void Hide() override { shown_ = false; }
  bool Visible() const override { return shown_; }

  std::vector<std::string> Captions;
  std::vector<std::string> Labels;
  int Total = 0;
  int Done = 0;
  int MaxDone = 0;
  bool Percent = false;
  bool Cancel = true;
  bool Hung = false;
  int Closes = 0;

 private:
  qvsim::VirtualLoop& loop_;
  bool shown_ = false;
  bool ended_ = false;
};

// Warning boxes answered by script; WhileShown runs while one is open.
class CardDialogs : public IDialogs {
 public:
  void MessageBeep(unsigned) override {}
  int MessageBox(const std::string& caption, const std::string& text, MsgType, unsigned) override {
    Texts.push_back(caption + ": " + text);
    if (WhileShown) WhileShown();
    return Answer;
  }
  int Answer = mrOK;
  std::vector<std::string> Texts;
  std::function<void()> WhileShown;
};

struct CardRig : SimActionsRig {
  std::unique_ptr<qvsim::SimCard> card;
  RecordingLinkView linkView;
  CardView view{loop};
  CardDialogs dialogs;
  ActionsAndLink link{Platform(view, linkView, dialogs), *this};
  TActions& actions = link.actions;
  TCom& com = link.com;

  explicit CardRig(int code, std::unique_ptr<qvsim::SimCard> fitted = nullptr) {
    Drive(link);
    card = fitted ? std::move(fitted) : qvsim::MakeCard(code);
    sim.SetCard(card.get());
    // Not a QV2000: no firmware upload, and the second display field is used.
    sim.Config().model = "QV1000 Programmer";
    linkView.PortName = qvsim::SimPort::kDefaultName;
    main.Device = code;
    devices.SetupDevice();
    for (Box b : {Box::cbSmartAuto, Box::cbSoundReady, Box::cbLockBit1, Box::cbLockBit2,
                  Box::cbAvrFuse, Box::cbAlwaysErase}) {
      boxes.SetChecked(b, false);
    }
    com.Connect();
  }

  void SetBoxes(bool prog, bool data, bool config, bool eep) {
    boxes.SetChecked(Box::cbProgMem, prog);
    boxes.SetChecked(Box::cbDataMem, data);
    boxes.SetChecked(Box::cbConfig, config);
    boxes.SetChecked(Box::cbEepMem, eep);
  }

  // Runs one operation; the binary commands it sent, keep-alives left out.
  std::vector<std::string> Execute(TActionKind kind) {
    const std::size_t from = sim.BinaryCommands().size();
    actions.Execute(kind);
    return CommandsFrom(from);
  }
};

// The window's own commands at the end, when the port was still there to try them.
inline bool ClosedWithItsCommands(const CardRig& r) {
  const auto& log = r.sim.BinaryCommands();
  std::vector<std::string> tail;
  for (auto it = log.rbegin(); it != log.rend() && tail.size() < 3; ++it) {
    if (*it != "*") tail.insert(tail.begin(), *it);
  }
  return tail == std::vector<std::string>{"M0", "D----", "d    "};
}

inline int SentCount(const std::vector<std::string>& v, const std::string& s) {
  int n = 0;
  for (const auto& x : v) n += x == s;
  return n;
}

}  // namespace kestrel::cardtest
