#pragma once

// MainCommands over the file rig, with scripted file dialogs and a recording
// operation window.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/FileIoRig.h"
#include "support/HexRecord.h"
#include "workbench/MainCommands.h"

namespace kestrel {

// Action captions come from what the card type set on the fake window.
class FakeCommandWindow : public ICommandWindow {
 public:
  explicit FakeCommandWindow(const FakeDeviceWindow& window) : window_(window) {}
  std::string ActionCaption(ActionId action) const override {
    const auto it = window_.Actions.find(action);
    return it == window_.Actions.end() ? std::string() : it->second.Caption;
  }
  void SetFillCaptions(const std::string& fillFF, const std::string& fill00) override {
    FillFF = fillFF;
    Fill00 = fill00;
  }
  void SetRecentMenu(const std::vector<TRecentMenuItem>& items) override {
    RecentItems = items;
    ++RecentMenuBuilds;
  }
  std::string FillFF;
  std::string Fill00;
  std::vector<TRecentMenuItem> RecentItems;
  int RecentMenuBuilds = 0;

 private:
  const FakeDeviceWindow& window_;
};

// Each run records the dialog as it was given and lets Answer decide.
class ScriptedFileDialogs : public IFileDialogs {
 public:
  bool Execute(TFileDialog& dialog) override {
    Runs.push_back(dialog);
    return Answer ? Answer(dialog) : false;
  }
  bool ConfirmOverwrite(const std::string& fileName) override {
    Questions.push_back(fileName);
    return Overwrite;
  }
  // OK with this name; a filter of 0 keeps the dialog's index.
  void Choose(const std::string& name, int filter = 0) {
    Answer = [name, filter](TFileDialog& d) {
      d.FileName = name;
      if (filter != 0) d.FilterIndex = filter;
      return true;
    };
  }
  void Cancel() { Answer = nullptr; }

  std::vector<TFileDialog> Runs;
  std::function<bool(TFileDialog&)> Answer;
  std::vector<std::string> Questions;
  bool Overwrite = false;
};

class FakeOperationWindow : public IOperationWindow {
 public:
  void SetActionKind(TActionKind kind) override {
    Kind = kind;
    Log.push_back("kind " + std::to_string(static_cast<int>(kind)));
  }
  void ShowModal() override {
    Log.push_back("show");
    if (OnShow) OnShow();
  }
  TActionKind Kind = akNone;
  std::vector<std::string> Log;
  std::function<void()> OnShow;
};

// The file rig with the commands of the main window over it.
struct CommandsRig : FileIoRig {
  FakeCommandWindow commandWindow{window};
  ScriptedFileDialogs fileDialogs;
  FakeOperationWindow operations;
  MainCommands commands{devices, io, main, window, commandWindow, fileDialogs, operations};

  explicit CommandsRig(int code) : FileIoRig(code) {}

  // A binary image file of these bytes in the rig's folder.
  std::string BinFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return dir.Write(name, bytes);
  }
  std::string Label(LabelId label) const { return window.LabelCaption(label); }
};

}  // namespace kestrel
