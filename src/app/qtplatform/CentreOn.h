#pragma once

class QWidget;

namespace kestrel {

// Puts a window's frame centre on another's (integer halves, toward zero).
void CentreOn(QWidget& window, const QWidget& on);

}  // namespace kestrel
