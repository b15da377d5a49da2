#include "mainwindow/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace kestrel {

namespace {

constexpr int kSize = 18;

void DrawChip(QPainter& p, const QColor& body) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(body);
  p.drawRect(QRectF(5.5, 3.5, 8, 11));
  for (int y = 5; y <= 12; y += 3) {
    p.drawLine(QPointF(3, y + 0.5), QPointF(5, y + 0.5));
    p.drawLine(QPointF(14, y + 0.5), QPointF(16, y + 0.5));
  }
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double len = std::max(1.0, std::hypot(d.x(), d.y()));
  const QPointF u(d.x() / len, d.y() / len);
  const QPointF n(-u.y(), u.x());
  QPainterPath head;
  head.moveTo(to + u * 2);
  head.lineTo(to - u * 3 + n * 3);
  head.lineTo(to - u * 3 - n * 3);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(head);
}

void DrawFolder(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 0), 1));
  p.setBrush(QColor(240, 200, 60));
  QPainterPath path;
  path.moveTo(1.5, 4.5);
  path.lineTo(6.5, 4.5);
  path.lineTo(8.5, 6.5);
  path.lineTo(15.5, 6.5);
  path.lineTo(15.5, 14.5);
  path.lineTo(1.5, 14.5);
  path.closeSubpath();
  p.drawPath(path);
  p.setBrush(QColor(255, 225, 110));
  QPainterPath front;
  front.moveTo(3.5, 8.5);
  front.lineTo(17.5, 8.5);
  front.lineTo(15.5, 14.5);
  front.lineTo(1.5, 14.5);
  front.closeSubpath();
  p.drawPath(front);
}

void DrawDisk(QPainter& p) {
  p.setPen(QPen(QColor(20, 20, 70), 1));
  p.setBrush(QColor(50, 70, 160));
  p.drawRect(QRectF(2.5, 2.5, 13, 13));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 2.5, 7, 5));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(4.5, 10.5, 9, 5));
}

void DrawPlug(QPainter& p, bool on) {
  const QColor body = on ? QColor(0, 140, 0) : QColor(90, 90, 90);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(5.5, 6.5, 7, 6), 1.5, 1.5);
  p.setPen(QPen(Qt::black, 1.6));
  p.drawLine(QPointF(7.5, 6.5), QPointF(7.5, 2.5));
  p.drawLine(QPointF(10.5, 6.5), QPointF(10.5, 2.5));
  p.setPen(QPen(body.darker(), 2));
  p.drawLine(QPointF(9, 12.5), QPointF(9, 16.5));
}

void Paint(QPainter& p, Glyph glyph, bool on) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (glyph) {
    case Glyph::Exit: {
      p.setPen(QPen(QColor(90, 50, 20), 1));
      p.setBrush(QColor(170, 110, 60));
      p.drawRect(QRectF(2.5, 2.5, 8, 13));
      p.setBrush(Qt::black);
      p.drawEllipse(QPointF(8.5, 9.5), 0.8, 0.8);
      DrawArrow(p, QPointF(9, 9), QPointF(15.5, 9), QColor(200, 0, 0));
      break;
    }
    case Glyph::Utilities: {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(150, 150, 160));
      QPainterPath gear;
      const QPointF c(9, 9);
      for (int i = 0; i < 16; ++i) {
        const double a = i * 3.14159265 / 8;
        const double r = (i % 2 == 0) ? 7.5 : 5.5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) {
          gear.moveTo(pt);
        } else {
          gear.lineTo(pt);
        }
      }
      gear.closeSubpath();
      gear.addEllipse(c, 2.2, 2.2);
      p.drawPath(gear);
      break;
    }
    case Glyph::Connect:
      DrawPlug(p, on);
      break;
    case Glyph::Open:
      DrawFolder(p);
      break;
    case Glyph::Save:
      DrawDisk(p);
      break;
    case Glyph::Read:
      DrawChip(p, QColor(60, 60, 60));
      DrawArrow(p, QPointF(9.5, 8), QPointF(9.5, 17), QColor(0, 120, 220));
      break;
    case Glyph::Erase:
      DrawChip(p, QColor(60, 60, 60));
      p.setPen(QPen(QColor(220, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(15, 15));
      p.drawLine(QPointF(15, 4), QPointF(4, 15));
      break;
    case Glyph::Blank:
      DrawChip(p, Qt::white);
      p.setPen(QPen(QColor(0, 0, 160), 1));
      p.setFont(QFont(QStringLiteral("Sans Serif"), 5, QFont::Bold));
      p.drawText(QRectF(5, 4, 9, 10), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case Glyph::Verify:
      DrawChip(p, QColor(60, 60, 60));
      p.setPen(QPen(QColor(0, 170, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(8, 14), QPointF(16, 4)}));
      break;
    case Glyph::Program:
      DrawChip(p, QColor(60, 60, 60));
      DrawArrow(p, QPointF(9.5, 0.5), QPointF(9.5, 10), QColor(220, 120, 0));
      break;
    case Glyph::App:
      DrawChip(p, QColor(40, 40, 120));
      p.setPen(QPen(QColor(255, 200, 0), 1.5));
      p.drawLine(QPointF(7, 9), QPointF(12, 9));
      break;
  }
}

QPixmap Render(Glyph glyph, bool on, bool disabled) {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  Paint(p, glyph, on);
  p.end();
  if (!disabled) {
    return pm;
  }
  // A greyed copy: same shape, every pixel a light grey at its own alpha.
  QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      const int g = 110 + qGray(c.rgb()) / 3;
      img.setPixelColor(x, y, QColor(g, g, g, c.alpha()));
    }
  }
  return QPixmap::fromImage(img);
}

}  // namespace

QIcon MakeGlyph(Glyph glyph) {
  QIcon icon;
  icon.addPixmap(Render(glyph, false, false), QIcon::Normal, QIcon::Off);
  icon.addPixmap(Render(glyph, false, true), QIcon::Disabled, QIcon::Off);
  if (glyph == Glyph::Connect) {
    // Up, disabled, pressed and held down.
    icon.addPixmap(Render(glyph, true, false), QIcon::Normal, QIcon::On);
    icon.addPixmap(Render(glyph, true, false), QIcon::Active, QIcon::On);
    icon.addPixmap(Render(glyph, true, true), QIcon::Disabled, QIcon::On);
  }
  return icon;
}

}  // namespace kestrel
