#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "devices/IDeviceWindow.h"
#include "devices/MemoryArea.h"
#include "devices/TDevices.h"
#include "devices/Types.h"
#include "imagefiles/ImageTypes.h"
#include "platform/IDialogs.h"
#include "platform/IEventPump.h"
#include "state/MainState.h"

namespace kestrel {

// Every image file passes through here: the staging image, the readers and
// writers picked by extension, the moves between the image and the card's
// buffers, and the program's one error box.
class TFileIo : public IErrorReporter {
 public:
  TFileIo(TDevices& devices, IDeviceWindow& window, const MainState& main, IDialogs& dialogs,
          IEventPump& pump);

  // Loads FileName into the memories of Slot of the current card. False when
  // the load failed (already shown) or another load or save is running.
  bool LoadFile(const std::string& FileName, int Slot);
  // Saves the memory of Slot; FilterIndex 1 (Intel HEX) or 2 (binary) picks
  // the extension of a name without one. False only when no writer fits the
  // extension (or the card type has no such slot, or a load or save is
  // running).
  bool SaveFile(const std::string& FileName, int Slot, int FilterIndex);

  // Exclamation beep, then a modal box titled "Error" with the one button
  // Cancel; returns when the box is closed.
  void ShowError(const std::string& Msg) override;
  // Shows what a reader's result code calls for (nothing up to 256).
  void ReportLoadError(int Code);

  // Readers: fill Image from CurFile. Result codes in imagefiles/ImageTypes.h.
  int LoadIntelHexFile();
  int LoadBinaryFile();
  // Writers: SaveData in the layout SaveKind to CurFile. 0 or an I/O code.
  int SaveIntelHexFile();
  int SaveBinaryFile();

  // True while a load or save runs (the Intel HEX reader lets window messages
  // run in between).
  bool Busy() const { return busy_; }

  std::string CurFile;
  std::string CurLine;
  int LineNo = 0;
  TBufArray* SaveData = nullptr;  // one of the card's buffers, not a copy
  TGridLayout SaveKind = glBytes;
  StagingImage Image{};

 private:
  class BusyScope;

  // Runs a reader or writer unless a load or save is already running.
  int Guarded(int (TFileIo::*body)());
  // The opening of LoadFile and SaveFile: body runs on the slot's area, and
  // gives the result, unless a load or save is running or the card has no
  // such slot.
  bool ForSlot(int Slot, const std::function<bool(const MemoryArea& area)>& body);
  int DoLoadIntelHex();
  int DoLoadBinary();
  int DoLoadAvrObject();
  int DoLoadCrd();
  int DoSaveIntelHex();
  int DoSaveBinary();
  ReaderContext Context(IEventPump* pump);
  // What the writers lay out: SaveData (none when unset) and the card's extras.
  ImageSaveInput SaveInput() const;
  // Moves the staging image into the buffers the slot's area fills, as its
  // file kind lays them out, and shows them.
  void MoveImage(const MemoryArea& area);

  TDevices& devices_;
  IDeviceWindow& window_;
  const MainState& main_;
  IDialogs& dialogs_;
  IEventPump& pump_;
  bool busy_ = false;
};

// The lower-case extension of a file name: from its last "." to the end when
// that dot comes after every path delimiter and drive colon, else empty.
std::string LowerExtension(const std::string& FileName);

// The name SaveFile writes: FileName, plus ".hex" (FilterIndex 1) or ".bin"
// (FilterIndex 2) when it has no extension.
std::string SaveFileName(const std::string& FileName, int FilterIndex);

// The folder part of a file name: up to and including its last path delimiter
// or drive colon; empty when it has none.
std::string FolderPart(const std::string& FileName);

// True when FileName names an existing file (not a folder).
bool FileExists(const std::string& FileName);

}  // namespace kestrel
