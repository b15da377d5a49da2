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
  // Keys that type no character (arrows, Home...) only move or edit. Delete
  // is one of them whatever text it carries: X11 gives it "\x7f".
  if (typed.isEmpty() || event->key() == Qt::Key_Delete) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Whole characters, so one outside the BMP meets the filter as well.
  const QList<uint> chars = typed.toUcs4();
  QString insertion;
  for (const uint code : chars) {
    char32_t ch = code;
    if (KeyFilter) KeyFilter(ch);
    if (ch == 0) continue;
    if (QChar::isPrint(ch)) {
      insertion += QString::fromUcs4(&ch, 1).toUpper();
    } else if (chars.size() == 1) {
      // A control character the filter lets through (backspace) edits.
      QLineEdit::keyPressEvent(event);
      return;
    }
  }
  if (!insertion.isEmpty()) insert(insertion);
  event->accept();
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
