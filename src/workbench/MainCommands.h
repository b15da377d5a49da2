#pragma once

#include <string>

#include "devices/IDeviceWindow.h"
#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "state/MainState.h"
#include "workbench/CommandWindow.h"
#include "workbench/FileDialogs.h"

namespace kestrel {

// The main window's commands without the widgets: device operations, the
// grids' fill menu, the ID edits, and Open, Save, the recent-file menus and
// Fast Open of the three slots. The Qt window forwards its events here.
class MainCommands {
 public:
  MainCommands(TDevices& devices, TFileIo& fileIo, MainState& main, IDeviceWindow& window,
               ICommandWindow& commands, IFileDialogs& dialogs, IOperationWindow& operations);

  // Execute of ActRead, ActErase, ActBlankChk, ActVerify, ActProg (Tags 1..5).
  void ActExecute(int Tag);

  // Context popup of the grid with Tag GridTag, before PopFill opens.
  void GridContextPopup(int GridTag);
  // Click of FillFF (Tag 1) or Fill00 (Tag 0).
  void PopFillClick(int ItemTag);

  // Key press of an ID edit: the key to insert, 0 to discard it.
  char32_t eCfgKeyPress(char32_t Key) const;
  // An ID edit with Tag 0..3 lost the focus holding Text.
  void eCfgExit(int Tag, const std::string& Text);

  // Execute of ActOpen1..3, ActSave1..3 (the slot is the Tag) and FastOpen.
  void ActOpenClick(int Slot);
  void ActSaveExecute(int Slot);
  void FastOpenExecute();
  // Drop-down of BtnOpen1..3, before PopFiles opens.
  void BuildRecentMenu(int Slot);
  // Click of a PopFiles item; Caption is the item's caption as built.
  void PopFilesClick(const std::string& Caption);

  // True while a command runs that another must not interrupt: a file
  // dialog, a load or save, or an operation.
  bool Busy() const;

  TFileDialog OpDlg = MakeOpDlg();
  TFileDialog SaveDlg = MakeSaveDlg();

 private:
  class RunningScope;

  bool SlotShown(int Slot) const;
  // False when the dialog's name gets an extension on saving and the user
  // will not have the file of that name replaced.
  bool MayWrite(const std::string& FileName, int FilterIndex);

  TDevices& devices_;
  TFileIo& fileIo_;
  MainState& main_;
  IDeviceWindow& window_;
  ICommandWindow& commands_;
  IFileDialogs& dialogs_;
  IOperationWindow& operations_;
  bool running_ = false;
};

}  // namespace kestrel
