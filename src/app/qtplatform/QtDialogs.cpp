#include "qtplatform/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kestrel {

void QtDialogs::MessageBeep(unsigned /*type*/) { QApplication::beep(); }

std::string QtDialogs::BreakLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

int QtDialogs::MessageBox(const std::string& caption, const std::string& text, MsgType type,
                          unsigned buttons) {
  // A box raised while a modal window runs (an operation) belongs to that
  // window, above and centred on it; the main window is blocked meanwhile.
  QWidget* parent = QApplication::activeModalWidget();
  if (parent == nullptr) parent = parent_;
  QMessageBox box(type == MsgType::mtError ? QMessageBox::Critical : QMessageBox::Warning,
                  QString::fromStdString(caption), QString::fromStdString(BreakLines(text)),
                  QMessageBox::NoButton, parent);
  // A file name such as <b>x.hex is text, not markup.
  box.setTextFormat(Qt::PlainText);
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  QAbstractButton* abort = nullptr;
  if (buttons & mbOK) ok = box.addButton(QMessageBox::Ok);
  if (buttons & mbCancel) cancel = box.addButton(QMessageBox::Cancel);
  if (buttons & mbAbort) abort = box.addButton(QMessageBox::Abort);
  if (!ok && !cancel && !abort) ok = box.addButton(QMessageBox::Ok);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) return cancel ? mrCancel : (abort ? mrAbort : mrOK);
  if (clicked == ok) return mrOK;
  if (clicked == cancel) return mrCancel;
  if (clicked == abort) return mrAbort;
  return mrNone;
}

}  // namespace kestrel
