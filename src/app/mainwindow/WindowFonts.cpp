#include "mainwindow/WindowFonts.h"

#include <QStringList>

namespace kestrel {

namespace {

QFont Face(const QStringList& families, QFont::StyleHint hint, int points) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPointSize(points);
  return font;
}

}  // namespace

QFont FormFont() {
  return Face({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")}, QFont::SansSerif, 8);
}

QFont MonoFont(int points) {
  QFont font =
      Face({QStringLiteral("Courier New"), QStringLiteral("Monospace")}, QFont::TypeWriter, points);
  font.setFixedPitch(true);
  return font;
}

QFont ArialFont(int points) {
  return Face({QStringLiteral("Arial"), QStringLiteral("Sans Serif")}, QFont::SansSerif, points);
}

}  // namespace kestrel
