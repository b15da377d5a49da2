#pragma once

#include <string>

#include "platform/IDialogs.h"

class QWidget;

namespace kestrel {

// Message boxes through QMessageBox; the beep through QApplication::beep().
class QtDialogs : public IDialogs {
 public:
  // parent: the window boxes belong to while no modal window is shown.
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  void MessageBeep(unsigned type) override;
  int MessageBox(const std::string& caption, const std::string& text, MsgType type,
                 unsigned buttons) override;

  // Carriage returns (alone or before a line feed) become line breaks.
  static std::string BreakLines(const std::string& text);

 private:
  QWidget* parent_;
};

}  // namespace kestrel
