#pragma once

#include <QColor>

#include "support/OffscreenApp.h"

namespace kestrel::test {

inline QApplication& GuiApp() { return OffscreenApp(); }

// A colour written as the form writes it: $00BBGGRR.
inline QColor Bgr(unsigned bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace kestrel::test
