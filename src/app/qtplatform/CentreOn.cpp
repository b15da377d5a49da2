#include "qtplatform/CentreOn.h"

#include <QRect>
#include <QWidget>

namespace kestrel {

void CentreOn(QWidget& window, const QWidget& on) {
  const QRect m = on.frameGeometry();
  const QRect d = window.frameGeometry();
  window.move(m.left() + m.width() / 2 - d.width() / 2, m.top() + m.height() / 2 - d.height() / 2);
}

}  // namespace kestrel
