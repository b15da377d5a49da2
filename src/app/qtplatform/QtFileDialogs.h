#pragma once

#include "platform/IFileDialogs.h"

class QWidget;

namespace kestrel {

// The main window's open and save dialogs through QFileDialog, and the
// question before a file is replaced.
class QtFileDialogs : public IFileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  bool Execute(TFileDialog& dialog) override;
  bool ConfirmOverwrite(const std::string& fileName) override;

 private:
  QWidget* parent_;
};

}  // namespace kestrel
