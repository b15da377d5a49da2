#include "mainwindow/GroupBox.h"

#include <QPainter>

namespace kestrel {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

int GroupBox::FrameTop() const { return fontMetrics().height() / 2; }

void GroupBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const QFontMetrics fm = fontMetrics();
  const int top = FrameTop();
  const int right = width() - 2;
  const int bottom = height() - 2;
  // The title sits in a gap of the top line, 8 pixels in, 2 pixels clear on
  // each side.
  const QString text = title();
  const int gapLeft = 6;
  const int gapRight = text.isEmpty() ? gapLeft : 8 + fm.horizontalAdvance(text) + 2;

  auto frame = [&](int dx, int dy, const QColor& color) {
    p.setPen(color);
    p.drawLine(dx, top + dy, dx, bottom + dy);
    p.drawLine(dx, bottom + dy, right + dx, bottom + dy);
    p.drawLine(right + dx, top + dy, right + dx, bottom + dy);
    p.drawLine(dx, top + dy, gapLeft + dx, top + dy);
    p.drawLine(gapRight + dx, top + dy, right + dx, top + dy);
  };
  // Etched: a light line below and right of a dark one.
  frame(1, 1, palette().color(QPalette::Light));
  frame(0, 0, palette().color(QPalette::Mid));

  if (!text.isEmpty()) {
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRect(8, 0, gapRight - 8, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
  }
}

}  // namespace kestrel
