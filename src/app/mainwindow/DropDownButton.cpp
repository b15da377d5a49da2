#include "mainwindow/DropDownButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace kestrel {

DropDownButton::DropDownButton(QWidget* parent) : QToolButton(parent) {}

void DropDownButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().x() >= width() - ArrowWidth) {
    emit DropDown();
    if (dropMenu_ != nullptr && !dropMenu_->isEmpty()) {
      setDown(true);
      dropMenu_->exec(mapToGlobal(QPoint(0, height())));
      setDown(false);
    }
    event->accept();
    return;
  }
  // Skip QToolButton's own menu handling: this button has no style menu.
  QAbstractButton::mousePressEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void DropDownButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter p(this);
  QStyleOptionToolButton opt;
  initStyleOption(&opt);
  // The bevel over the whole button, the glyph left of the arrow part, then
  // a divider and the arrow.
  QStyleOptionToolButton face = opt;
  face.icon = QIcon();
  face.text.clear();
  face.features &= ~QStyleOptionToolButton::HasMenu;
  p.drawComplexControl(QStyle::CC_ToolButton, face);
  const QRect glyphArea(0, 0, width() - ArrowWidth, height());
  QStyleOptionToolButton label = opt;
  label.rect = glyphArea;
  p.drawControl(QStyle::CE_ToolButtonLabel, label);

  const int x = width() - ArrowWidth;
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(x, 4, x, height() - 5);
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(x + 1, 4, x + 1, height() - 5);
  QStyleOption arrow;
  arrow.initFrom(this);
  arrow.rect = QRect(x + 3, height() / 2 - 3, ArrowWidth - 6, 6);
  p.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

}  // namespace kestrel
