#include "mainwindow/IdEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kestrel {

IdEdit::IdEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(4);
  setText(QStringLiteral("3FFF"));
  // Text that comes in without a key press (pasted from the context menu) is
  // turned to upper case as well.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      const int pos = cursorPosition();
      setText(upper);
      setCursorPosition(pos);
    }
  });
}

void IdEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Keys that type no character (arrows, Delete, Home...) only move or edit.
  if (typed.size() != 1) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar ch = typed.at(0);
  if (KeyFilter) {
    KeyFilter(ch);
  }
  if (ch.isNull()) {
    event->accept();
    return;
  }
  if (ch.isPrint()) {
    insert(QString(ch.toUpper()));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void IdEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move of the focus to another control counts as leaving the edit,
  // not a popup menu or another window taking it for a while.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
    emit Exited();
  }
}

}  // namespace kestrel
