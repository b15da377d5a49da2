#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devices/Types.h"
#include "link/IProgressWindow.h"
#include "link/QvCommands.h"
#include "operations/IActionsView.h"
#include "platform/IDebugMemo.h"
#include "platform/IDialogs.h"
#include "platform/IEventPump.h"
#include "platform/ISoundList.h"

namespace kestrel {

class IBoxes;
class ILinkView;
class TCom;
class TDevices;
struct DeviceInfo;

// One row of the AVR signature table.
struct TAvrSignature {
  std::int32_t Signature;  // bytes at signature addresses 0, 1, 2 as $00 b0 b1 b2
  std::string ChipName;
};

// The chips' signature table, in its fixed order; row n is element n - 1.
const std::vector<TAvrSignature>& AvrSignatureTable();
// What a chip whose lock bits are set returns in place of its signature.
inline constexpr std::int32_t kLockedSignature = 0x000102;

// What the operation window works with. Every reference must outlive it.
struct ActionsDeps {
  IActionsView& view;
  ITimer& timer1;  // its tick must call Startup(); the composition root wires it
  TCom& com;       // may be constructed after TActions: only stored here
  TDevices& devices;
  IBoxes& boxes;    // the live settings and the main window's check boxes
  ILinkView& lamp;  // Led1
  IDialogs& dialogs;
  IErrorReporter& errors;
  IEventPump& pump;
  IClock& clock;
  ISoundList& sounds;
  IDebugMemo& memo;
  // The bytes of a carried loader image by resource name, empty when missing;
  // unset: the images built into the program.
  std::function<std::span<const std::uint8_t>(std::string_view)> loaderImage = {};
};

// The modal operation window: waits for a card, runs one operation of the
// current card family, shows its progress, lets the user abort. Shown with
// akNone it is the firmware upload's progress window, which is why it is the
// link's IProgressWindow: ActionKind has this one owner.
class TActions : public IProgressWindow {
 public:
  explicit TActions(const ActionsDeps& deps);
  TActions(const TActions&) = delete;
  TActions& operator=(const TActions&) = delete;

  // Sets ActionKind (akRead..akProgram) and shows the window modally; returns
  // when it has closed.
  void Execute(TActionKind kind);

  // The window's events.
  void FormShow();
  void Startup();  // Timer1's tick
  void ButCancelClick();
  // A close request: while an event handler of this window runs, it takes
  // effect when that handler returns; otherwise at once. FormClose runs then.
  void Close();
  void FormClose();

  void SetActionCaption(TActionKind Kind);
  int PollCardStatus();
  int WarnContentsLost();
  int WarnProtected();

  // PIC memory passes and the direct EEPROM pass of card 10.
  void PicMemoryPass(TMemoryArea Area, TActionKind Mode);
  void DirectEepromPass(TActionKind Mode);

  // AVR signature check and passes.
  bool CheckSignature(int Device, bool ShowProtected);
  std::string SignatureName(std::int32_t Sig) const;
  void AvrMemoryPass(TMemoryArea Area, TActionKind Mode);

  // EEPROM loaders (Loaders.cpp).
  void InstallAvrLoader();
  void InstallPicLoader();
  void WriteEepromViaLoader();
  void ReadEepromViaLoader();

  // The five operations: each runs the current card family's step
  // (Operations.cpp).
  void DoRead();
  void DoErase();
  void DoBlankCheck();
  void DoVerify();
  void DoProgram();
  // The controller's memories the Enable boxes select, then their grids
  // (PicSteps.cpp, AvrSteps.cpp).
  void ReadPicMemories();
  void ReadAvrMemories();

  // One card family's step of each operation: picked once from the
  // catalogue row, and handed that row.
  using Step = void (TActions::*)(const DeviceInfo& row);
  struct FamilySteps {
    Step Read;
    Step Erase;
    Step BlankCheck;
    Step Verify;
    Step Program;
  };
  // The steps of the row's family; nullptr for no row or a family without steps.
  static const FamilySteps* FamilyStepsFor(const DeviceInfo* row);

  // IProgressWindow: the firmware upload's use with ActionKind akNone.
  // Hiding runs no close handling and sends nothing.
  void SetCaption(const std::string& caption) override;
  void SetActionKind(TActionKind kind) override { ActionKind = kind; }
  void Show() override;
  void Hide() override;
  bool Visible() const override;
  void SetTotalParts(int total) override;
  void SetPartsComplete(int done) override;

  int InsertStep = 0;
  int PollFailures = 0;
  bool Busy = false;
  bool Aborted = false;
  std::vector<TAvrSignature> AvrSignatures;
  TActionKind ActionKind = akNone;

  static constexpr int kStartMs = 10;
  static constexpr int kCardWaitMs = 300;
  static constexpr int kReadyPauseMs = 500;
  static constexpr int kMaxPollFailures = 5;

 private:
  // Counts the window's running event handlers so a close request waits for
  // the outermost one to return.
  class HandlerScope;

  // One command; the reply is filled, the result is SendCommand's. Commands
  // starting with "d" are not sent to a QV2000 (result -1, empty reply).
  int Send(const qv::Command& cmd, std::string& reply);
  void Send(const qv::Command& cmd);
  // A command whose reply is not judged must still be answered: a programmer
  // that says nothing at all has gone. False, with lost shown and Aborted
  // set, when it did not answer.
  bool SendAnswered(const qv::Command& cmd, const std::string& lost);
  // The error box and Aborted.
  void Fail(const std::string& msg);
  // Lab1 text and pending messages.
  void ShowStep(const std::string& label);
  // ProgBar over 0..last, visible.
  void StartBar(int last);
  // Steps 1 to 4 of every element loop: false when aborted; else pending
  // messages run, the bar shows i and the programmer's display the index
  // every 16 elements and at the last.
  bool NextElement(int i, int last);
  void RunOperation();
  void CloseNow();
  // The card-wait tick; false when a card is in (or not waited for).
  bool CardWaitTick();

  // The opening of the program and data memory passes: caption, label,
  // programming mode, the bar over buf and the area's display field. The
  // last index of buf.
  int StartPicPass(TActionKind Mode, const std::string& label, const TBufArray& buf,
                   const qv::Command& display);
  void PicProgramPass(TActionKind Mode);
  void PicDataPass(TActionKind Mode);
  void PicConfigPass(TActionKind Mode);
  // One word of the configuration area: written, or read into word (kept on a
  // failed read, which is reported once a pass through readFailed). False
  // when the programmer did not answer.
  bool PicConfigWord(std::uint16_t& word, TActionKind Mode, bool& readFailed);

  // Loaders (Loaders.cpp).
  // The card's loader image as words; empty when it is missing or odd.
  std::vector<std::uint16_t> LoaderWords();
  // The loader's words each through sendWord(index, word), the bar following
  // and the window kept responsive, until the end or an abort.
  void SendLoaderWords(const std::vector<std::uint16_t>& words,
                       const std::function<void(unsigned, unsigned)>& sendWord);
  // "M4" answered "load" (else the error), then the second display field.
  bool LoaderAnswers();
  // The opening of an EEPROM pass through the loader: label, loader check and
  // the bar over the buffer. The last index, or nothing when the loader failed.
  std::optional<int> StartLoaderEeprom();
  // One byte command through the loader, sent again on a garbled reply: the
  // first well-formed reply's value, or nothing after every try.
  std::optional<unsigned> LoaderByte(const qv::Command& cmd);
  // What every family's steps share (Operations.cpp).
  // The current card's family's step of one operation, when it has one.
  void RunStep(Step FamilySteps::*which);
  // The erase's opening: Abort off, label, caption, display, pause.
  void EraseStart();
  // A program operation erases first when program, data and configuration are
  // all on, or when it always erases.
  bool EraseFirst() const;
  // The protected-controller warning, when warnings are on and nothing failed yet.
  void AskProtected();
  // The warning that a loader takes the controller's place: false when the
  // operation stops here.
  bool ConfirmContentsLost();
  // After a warning box: the keep-alive may have closed the link while it was
  // open; then the operation stops here, with a message unless the keep-alive
  // has already shown one.
  bool LinkLostInBox();

  // The families' tables, each in its family's file.
  static const FamilySteps kPicDirectSteps;
  static const FamilySteps kPicLoaderSteps;
  static const FamilySteps kAvrSteps;

  // The steps both PIC families share (PicSteps.cpp).
  void PicErase(const DeviceInfo& row);
  void PicBlankCheck(const DeviceInfo& row);
  // Program and data memory as the Enable boxes select.
  void PicVerify(const DeviceInfo& row);
  // The configuration, then program and data memory unless the controller is
  // protected (then the warning): true when they were read.
  bool ReadPicUnlessProtected();
  // Program and data memory, each with its automatic verify, then the configuration.
  void ProgramPicController();

  // The PIC whose EEPROM is on the programmer's contacts (PicDirectSteps.cpp).
  void PicDirectRead(const DeviceInfo& row);
  void PicDirectVerify(const DeviceInfo& row);
  void PicDirectProgram(const DeviceInfo& row);

  // The PIC whose EEPROM is reached through a loader (PicLoaderSteps.cpp).
  void PicLoaderRead(const DeviceInfo& row);
  void PicLoaderProgram(const DeviceInfo& row);

  // The AVR (AvrSteps.cpp).
  void AvrRead(const DeviceInfo& row);
  void AvrErase(const DeviceInfo& row);
  void AvrBlankCheck(const DeviceInfo& row);
  void AvrVerify(const DeviceInfo& row);
  void AvrProgram(const DeviceInfo& row);
  void WriteFuseAndLock(const DeviceInfo& row);

  IActionsView& view_;
  ITimer& timer1_;
  TCom& com_;
  TDevices& devices_;
  IBoxes& boxes_;
  ILinkView& lamp_;
  IDialogs& dialogs_;
  IErrorReporter& errors_;
  IEventPump& pump_;
  IClock& clock_;
  ISoundList& sounds_;
  IDebugMemo& memo_;
  std::function<std::span<const std::uint8_t>(std::string_view)> loaderImage_;

  bool modal_ = false;
  int handlers_ = 0;
  bool closeRequested_ = false;
  bool dropLink_ = false;  // the port failed: disconnect once the window has closed
};

}  // namespace kestrel
