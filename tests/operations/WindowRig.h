#pragma once

// The operation window over the emulator in-process, on the virtual clock:
// the link connected through SimPort, a recording view that runs the virtual
// message loop while it is shown modally, and the card of a catalogue code
// whose replies a test can take over.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/ILinkView.h"
#include "qvsim/Cards.h"
#include "support/RecordingDialogs.h"
#include "support/SimActionsRig.h"

namespace kestrel::window_rig {

// The window's widgets as state, with the label texts in order.
class RecordingActionsView : public IActionsView {
 public:
  RecordingActionsView(qvsim::VirtualLoop& loop, qvsim::VirtualClock& clock)
      : loop_(loop), clock_(clock) {}

  void SetCaption(const std::string& caption) override { Caption = caption; }
  void CentreOnMain() override { ++Centred; }
  void SetLabelText(const std::string& text) override {
    if (Labels.empty() || text != Label) Labels.push_back(text);
    Label = text;
  }
  void SetLabelVisible(bool visible) override { LabelVisible = visible; }
  void SetBarTotalParts(int total) override { Total = total; }
  void SetBarPartsComplete(int done) override {
    Done = done;
    if (done > MaxDone) MaxDone = done;
  }
  void SetBarVisible(bool visible) override { BarVisible = visible; }
  void SetBarShowPercent(bool on) override { Percent = on; }
  void SetBarTop(int top) override { BarTop = top; }
  void SetCancelEnabled(bool enabled) override { CancelOn = enabled; }
  bool CancelEnabled() const override { return CancelOn; }
  void ShowModal() override {
    Modal = Shown = true;
    ShownAtMs = clock_.NowMs();
    // The window's events run until it ends its showing.
    for (int guard = 0; Modal && guard < 100000; ++guard) {
      if (Idle) Idle();
      if (Modal) loop_.RunFor(1);
    }
    Shown = false;
  }
  void EndModal() override {
    Modal = false;
    ++Ends;
    ClosedAtMs = clock_.NowMs();
  }
  void ShowModeless() override { Shown = true; }
  void Hide() override { Shown = false; }
  bool Visible() const override { return Shown; }

  // Runs every virtual millisecond of the modal showing between the window's
  // events: a click on the idle window.
  std::function<void()> Idle;

  std::string Caption = "Actions";
  std::string Label = "INSERT CARD";
  std::vector<std::string> Labels;
  bool LabelVisible = true;
  int Total = 100;
  int Done = 0;
  int MaxDone = 0;
  bool BarVisible = true;
  bool Percent = false;
  int BarTop = 26;
  bool CancelOn = true;
  bool Modal = false;
  bool Shown = false;
  int Centred = 0;
  int Ends = 0;
  std::int64_t ShownAtMs = -1;
  std::int64_t ClosedAtMs = -1;

 private:
  qvsim::VirtualLoop& loop_;
  qvsim::VirtualClock& clock_;
};

// Boxes that answer with a chosen button.
class AnsweringDialogs : public RecordingDialogs {
 public:
  int MessageBox(const std::string& caption, const std::string& text, MsgType type,
                 unsigned buttons) override {
    RecordingDialogs::MessageBox(caption, text, type, buttons);
    return Answer;
  }
  int Answer = mrOK;
};

class RecordingLamp : public ILinkView {
 public:
  bool LampActive() const override { return Lamp; }
  void SetLampActive(bool on) override {
    if (on != Lamp) ++Toggles;
    Lamp = on;
  }
  void SetConnectDown(bool) override {}
  void SetDeviceActionsEnabled(bool on) override { Actions = on; }
  void SetPortListEnabled(bool) override {}
  std::string SelectedPortName() const override { return qvsim::SimPort::kDefaultName; }
  void SetQvPane(const std::string&) override {}
  bool LoadAtConnect() const override { return false; }
  void FastOpen() override {}
  bool Lamp = false;
  bool Actions = false;
  int Toggles = 0;
};

// The card with some replies taken over: Hook returns a reply (nullopt for
// silence) for the commands it takes, and no value for the others.
class HookedCard : public qvsim::ICardModel {
 public:
  using Reply = std::optional<std::string>;
  std::function<std::optional<Reply>(const std::string&)> Hook;
  qvsim::ICardModel* Inner = nullptr;

  int CardStatus() const override { return Inner->CardStatus(); }
  Reply Execute(const std::string& command) override {
    if (Hook) {
      if (std::optional<Reply> r = Hook(command)) return *r;
    }
    return Inner->Execute(command);
  }
};

using Hook = std::function<std::optional<HookedCard::Reply>(const std::string&)>;

// The hook answers every command starting with prefix with reply.
inline Hook Answer(std::string prefix, HookedCard::Reply reply) {
  return [prefix, reply](const std::string& c) -> std::optional<HookedCard::Reply> {
    if (c.rfind(prefix, 0) == 0) return reply;
    return std::nullopt;
  };
}
// Only the n-th (from 0) command starting with prefix.
inline Hook AnswerNth(std::string prefix, int n, HookedCard::Reply reply) {
  auto count = std::make_shared<int>(0);
  return [prefix, n, reply, count](const std::string& c) -> std::optional<HookedCard::Reply> {
    if (c.rfind(prefix, 0) == 0 && (*count)++ == n) return reply;
    return std::nullopt;
  };
}

inline qvsim::SimConfig NonQv2000() {
  qvsim::SimConfig c;
  c.model = "QV1000 Smartcard Programmer";
  return c;
}

struct ActionsRig : SimActionsRig {
  std::unique_ptr<qvsim::SimCard> card;
  HookedCard hooked;
  RecordingActionsView view{loop, clock};
  RecordingLamp lamp;
  AnsweringDialogs dialogs;
  ActionsAndLink link{Platform(view, lamp, dialogs), *this};
  TActions& actions = link.actions;
  TCom& com = link.com;

  explicit ActionsRig(int code = 10, qvsim::SimConfig config = NonQv2000())
      : SimActionsRig(std::move(config)) {
    Drive(link);
    for (Box b : {Box::cbSmartAuto, Box::cbSoundReady, Box::cbVerify, Box::cbAlwaysErase,
                  Box::cbWarnEnable}) {
      boxes.SetChecked(b, false);
    }
    SetCard(code);
    com.Connect();
  }

  void SetCard(int code) {
    main.Device = code;
    devices.SetupDevice();
    card = qvsim::MakeCard(code);
    hooked.Inner = card.get();
    sim.SetCard(&hooked);
  }

  // The binary commands since the last call, keep-alives left out.
  std::vector<std::string> Commands() {
    std::vector<std::string> out = CommandsFrom(seen_);
    seen_ = sim.BinaryCommands().size();
    return out;
  }
  void ForgetCommands() { seen_ = sim.BinaryCommands().size(); }

  // A pass runs as inside an operation: the window shown, the timer off.
  void Running(TActionKind kind = akRead) {
    actions.ActionKind = kind;
    actions.FormShow();
    timer1.SetEnabled(false);
    actions.Busy = true;
    actions.Aborted = false;
    ForgetCommands();
  }

 private:
  std::size_t seen_ = 0;
};

}  // namespace kestrel::window_rig
