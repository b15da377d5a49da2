#pragma once

// The whole program in this process on the offscreen platform, its port the
// in-process emulator with a card of one type in the slot, its file dialogs
// scripted and its message boxes answered.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/IDialogs.h"
#include "qvsim/Cards.h"
#include "qvsim/SimPort.h"
#include "startup/KestrelApp.h"
#include "workbench/FileDialogs.h"

namespace kestrel::test {

// Records every box; a warning is answered OK (go on), an error box with its
// one button Cancel.
class AnsweringDialogs : public IDialogs {
 public:
  struct Box {
    std::string Caption;
    std::string Text;
    MsgType Type;
  };
  void MessageBeep(unsigned /*type*/) override {}
  int MessageBox(const std::string& caption, const std::string& text, MsgType type,
                 unsigned /*buttons*/) override {
    Boxes.push_back(Box{caption, text, type});
    return type == MsgType::mtWarning ? mrOK : mrCancel;
  }
  std::vector<std::string> Errors() const;
  std::vector<std::string> Warnings() const;
  std::vector<Box> Boxes;
};

// Each Execute takes the next answer: a name and filter index chosen, or a
// cancel. The dialogs as they were shown are kept.
class ScriptedFileDialogs : public IFileDialogs {
 public:
  struct Answer {
    bool ok = true;
    std::string fileName;
    int filterIndex = 1;
  };
  void Choose(const std::string& fileName, int filterIndex = 1) {
    answers.push_back(Answer{true, fileName, filterIndex});
  }
  void Cancel() { answers.push_back(Answer{false, {}, 1}); }

  bool Execute(TFileDialog& dialog) override;
  bool ConfirmOverwrite(const std::string& fileName) override {
    confirms.push_back(fileName);
    return true;
  }

  std::deque<Answer> answers;
  std::vector<TFileDialog> shown;
  std::vector<std::string> confirms;
};

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A program on a card of this type: settings naming it, the emulator's
  // card in the slot; shown and past its start-up tick.
  void StartOn(int code);
  std::string Path(const std::string& name) const;
  // Writes a file into the test's folder and gives its path.
  std::string WriteFile(const std::string& name, const std::string& text) const;
  std::string ReadIni() const;
  // Connects through the connect button.
  void Connect();

  // Set before StartOn: Qt's own file dialogs instead of files_.
  bool realFileDialogs_ = false;
  QTemporaryDir dir_;
  AnsweringDialogs dialogs_;
  ScriptedFileDialogs files_;
  qvsim::QvSim sim_;
  qvsim::VirtualClock clock_;
  qvsim::SimPort port_{sim_, clock_};
  std::unique_ptr<qvsim::SimCard> card_;
  std::unique_ptr<KestrelApp> app_;
};

}  // namespace kestrel::test
