#pragma once

#include <QColor>
#include <QIcon>

namespace kestrel {

// Tool-bar glyphs, painted at start-up so no image files are needed.
enum class Glyph { Exit, Utilities, Connect, Open, Save, Read, Erase, Blank, Verify, Program, App };

QIcon MakeGlyph(Glyph glyph);

// Colours as stored in the form: $00BBGGRR, blue in the high byte.
inline QColor BgrColor(unsigned bgr) {
  return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
          static_cast<int>((bgr >> 16) & 0xFF)};
}

}  // namespace kestrel
