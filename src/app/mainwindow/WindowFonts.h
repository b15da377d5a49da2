#pragma once

#include <QFont>

namespace kestrel {

// The faces the windows were designed with, each falling back to the
// platform's face of the same kind at the same point size where it is missing.
QFont FormFont();             // "MS Sans Serif" 8 point
QFont MonoFont(int points);   // "Courier New"
QFont ArialFont(int points);  // "Arial"

}  // namespace kestrel
