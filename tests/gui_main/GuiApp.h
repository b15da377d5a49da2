#pragma once

#include <QColor>

class QApplication;

namespace kestrel::test {

// The one QApplication of the test program, on the offscreen platform unless
// the environment names another.
QApplication& GuiApp();

// A colour written as the form writes it: $00BBGGRR.
inline QColor Bgr(unsigned bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace kestrel::test
