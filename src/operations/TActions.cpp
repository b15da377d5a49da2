#include "operations/TActions.h"

#include <exception>

#include "devices/TDevices.h"
#include "link/EComPort.h"
#include "link/ILinkView.h"
#include "link/TCom.h"
#include "operations/PassSteps.h"
#include "resources/Resources.h"
#include "state/Boxes.h"

namespace kestrel {

namespace {

constexpr int kBarTop = 26;

// The link was closed under the operation (by the keep-alive, which has
// already said why): the operation stops without a second message.
struct LinkClosed {};

}  // namespace

// Handlers of this window nest (Abort is handled while a pass lets messages
// run); a close request waits for the outermost one.
class TActions::HandlerScope {
 public:
  explicit HandlerScope(TActions& a) : a_(a) { ++a_.handlers_; }
  ~HandlerScope() {
    if (--a_.handlers_ == 0 && a_.closeRequested_) a_.CloseNow();
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  TActions& a_;
};

TActions::TActions(const ActionsDeps& deps)
    : view_(deps.view),
      timer1_(deps.timer1),
      com_(deps.com),
      devices_(deps.devices),
      boxes_(deps.boxes),
      lamp_(deps.lamp),
      dialogs_(deps.dialogs),
      errors_(deps.errors),
      pump_(deps.pump),
      clock_(deps.clock),
      sounds_(deps.sounds),
      memo_(deps.memo),
      loaderImage_(deps.loaderImage ? deps.loaderImage : resources::Find) {
  timer1_.SetEnabled(false);
}

void TActions::Execute(TActionKind kind) {
  ActionKind = kind;
  modal_ = true;
  closeRequested_ = false;
  dropLink_ = false;
  FormShow();
  view_.ShowModal();
  // A window that ended its modal showing some other way still gets its close.
  if (modal_) CloseNow();
}

void TActions::FormShow() {
  AvrSignatures = AvrSignatureTable();
  view_.CentreOnMain();
  if (ActionKind != akNone) {
    SetActionCaption(ActionKind);
    view_.SetLabelText("");
    view_.SetLabelVisible(true);
    view_.SetBarTop(kBarTop);
    view_.SetBarVisible(false);
    view_.SetCancelEnabled(true);
    InsertStep = 0;
    PollFailures = 0;
    Busy = false;
    timer1_.SetInterval(kStartMs);
    timer1_.SetEnabled(true);
  } else {
    view_.SetCancelEnabled(false);
    view_.SetLabelVisible(false);
    view_.SetBarTop(kBarTop);
    view_.SetBarVisible(true);
    view_.SetBarPartsComplete(0);
    view_.SetBarShowPercent(true);
  }
}

void TActions::Startup() {
  HandlerScope scope(*this);
  timer1_.SetEnabled(false);
  try {
    if (CardWaitTick()) return;
    Busy = true;
    Aborted = false;
    view_.SetCancelEnabled(true);
    RunOperation();
  } catch (const LinkClosed&) {
    Aborted = true;
  } catch (const EComPort& e) {
    // The port has failed: reported once here, and the link is dropped after
    // the closing commands have been tried, as the keep-alive does.
    Aborted = true;
    com_.Tim1.SetEnabled(false);
    dropLink_ = true;
    errors_.ShowError(e.what());
  } catch (const std::exception& e) {
    Aborted = true;
    errors_.ShowError(e.what());
  }
  if (!Aborted) {
    view_.SetLabelText("READY");
    pump_.ProcessMessages();
    if (ActionKind == akProgram && boxes_.Checked(Box::cbSoundReady)) sounds_.PlayFirst();
    clock_.Sleep(kReadyPauseMs);
  }
  Close();
}

bool TActions::CardWaitTick() {
  if (!boxes_.Checked(Box::cbSmartAuto)) return false;
  if (!qv::NoCardIn(PollCardStatus())) return false;
  lamp_.SetLampActive(!lamp_.LampActive());
  view_.SetLabelText("INSERT CARD");
  if (InsertStep == 0) Send(qv::DisplayInsert());
  if (InsertStep == 3) Send(qv::DisplayCard());
  if (++InsertStep > 5) InsertStep = 0;
  timer1_.SetInterval(kCardWaitMs);
  timer1_.SetEnabled(true);
  return true;
}

void TActions::RunOperation() {
  switch (ActionKind) {
    case akRead:
      DoRead();
      break;
    case akErase:
      DoErase();
      break;
    case akBlankCheck:
      DoBlankCheck();
      break;
    case akVerify:
      DoVerify();
      break;
    case akProgram:
      DoProgram();
      break;
    case akNone:
      break;
  }
}

void TActions::ButCancelClick() {
  HandlerScope scope(*this);
  if (Busy) {
    Aborted = true;
  } else {
    Close();
  }
}

void TActions::Close() {
  if (!modal_) return;
  if (handlers_ > 0) {
    closeRequested_ = true;
  } else {
    CloseNow();
  }
}

void TActions::CloseNow() {
  closeRequested_ = false;
  modal_ = false;
  FormClose();
  if (dropLink_) {
    dropLink_ = false;
    com_.Disconnect();
  }
  view_.EndModal();
}

void TActions::FormClose() {
  timer1_.SetEnabled(false);
  Busy = false;
  view_.SetBarVisible(false);
  try {
    Send(qv::ModeEnd());
    Send(qv::DisplayIdle());
    Send(qv::Display2Clear(0));
  } catch (...) {
    // The window closes all the same, whatever the port does.
  }
}

void TActions::SetActionCaption(TActionKind Kind) {
  switch (Kind) {
    case akRead:
      view_.SetCaption("READING DEVICE");
      break;
    case akErase:
      view_.SetCaption("ERASING DEVICE");
      break;
    case akBlankCheck:
      view_.SetCaption("BLANK CHECK");
      break;
    case akVerify:
      view_.SetCaption("VERIFYING");
      break;
    case akProgram:
      view_.SetCaption("PROGRAMMING DEVICE");
      break;
    case akNone:
      break;
  }
}

int TActions::PollCardStatus() {
  std::string reply;
  if (Send(qv::CardStatus(), reply) == -1) {
    if (++PollFailures == kMaxPollFailures) Close();
  } else {
    PollFailures = 0;
  }
  return qv::CardStatusValue(reply);
}

int TActions::WarnContentsLost() {
  if (!boxes_.Checked(Box::cbWarnEnable)) return mrOK;
  dialogs_.MessageBeep(MB_DEFAULT);
  return dialogs_.MessageBox("Warning!", "Contents of controller will be lost\r\r",
                             MsgType::mtWarning, mbOK | mbAbort);
}

int TActions::WarnProtected() {
  if (!boxes_.Checked(Box::cbWarnEnable)) return mrOK;
  return dialogs_.MessageBox("Warning!", "Controller is protected! \rcan't read contents.",
                             MsgType::mtWarning, mbOK | mbAbort);
}

int TActions::Send(const qv::Command& cmd, std::string& reply) {
  reply.clear();
  // The second display field is not there on a QV2000.
  if (!cmd.text.empty() && cmd.text.front() == 'd' && com_.IsQv2000) return -1;
  if (!com_.CPort.Connected()) throw LinkClosed{};
  return com_.SendCommand(cmd.text, reply, cmd.wait);
}

void TActions::Send(const qv::Command& cmd) {
  std::string reply;
  Send(cmd, reply);
}

bool TActions::SendAnswered(const qv::Command& cmd, const std::string& lost) {
  std::string reply;
  if (Send(cmd, reply) != -1) return true;
  Fail(lost);
  return false;
}

void TActions::Fail(const std::string& msg) {
  errors_.ShowError(msg);
  Aborted = true;
}

void TActions::ShowStep(const std::string& label) {
  view_.SetLabelText(label);
  pump_.ProcessMessages();
}

void TActions::StartBar(int last) {
  view_.SetBarTotalParts(last);
  view_.SetBarPartsComplete(0);
  view_.SetBarVisible(true);
}

bool TActions::NextElement(int i, int last) {
  if (Aborted) return false;
  pump_.ProcessMessages();
  view_.SetBarPartsComplete(i);
  if (i % 16 == 0 || i == last) Send(qv::DisplayIndex(passes::Index(i)));
  return true;
}

void TActions::SetCaption(const std::string& caption) { view_.SetCaption(caption); }

void TActions::Show() {
  FormShow();
  view_.ShowModeless();
}

void TActions::Hide() { view_.Hide(); }

bool TActions::Visible() const { return view_.Visible(); }

void TActions::SetTotalParts(int total) { view_.SetBarTotalParts(total); }

void TActions::SetPartsComplete(int done) { view_.SetBarPartsComplete(done); }

}  // namespace kestrel
