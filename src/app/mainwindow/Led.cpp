#include "mainwindow/Led.h"

#include <QPainter>
#include <QRadialGradient>

namespace kestrel {

Led::Led(QWidget* parent) : QWidget(parent) {}

void Led::SetLit(bool lit) {
  if (lit_ != lit) {
    lit_ = lit;
    update();
    emit LitChanged(lit);
  }
}

QColor Led::CurrentColor() const { return lit_ ? QColor(255, 0, 0) : QColor(128, 0, 0); }

void Led::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QColor base = CurrentColor();
  QRadialGradient shine(box.center() - QPointF(box.width() / 5, box.height() / 5),
                        box.width() / 1.4);
  shine.setColorAt(0, lit_ ? QColor(255, 190, 190) : base.lighter(150));
  shine.setColorAt(1, base);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(shine);
  p.drawEllipse(box);
}

}  // namespace kestrel
