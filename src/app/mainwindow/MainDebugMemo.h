#pragma once

#include <QPlainTextEdit>
#include <QString>

#include "platform/IDebugMemo.h"

namespace kestrel {

// The main window's debug memo (Memo1) as the operations write to it.
class MainDebugMemo : public IDebugMemo {
 public:
  explicit MainDebugMemo(QPlainTextEdit& memo) : memo_(memo) {}
  void AddLine(const std::string& line) override {
    memo_.appendPlainText(QString::fromStdString(line));
  }

 private:
  QPlainTextEdit& memo_;
};

}  // namespace kestrel
