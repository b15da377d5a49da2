#pragma once

#include <QString>

namespace kestrel {

// The program's folder, ending with '/'.
QString ProgramFolder();

// Where kestrel.ini lives: the program's folder, so a copy carried on a stick
// keeps its settings with it; where that folder cannot be written (an
// installed program) the per-user configuration folder, created on demand.
// Both end with '/'.
QString SettingsFolder(const QString& programFolder, const QString& userFolder);

// The folder named by KESTREL_SETTINGS_DIR, ending with '/' and created on
// demand; empty when the variable is unset or empty. A trial run uses it so
// the user's own kestrel.ini stays untouched.
QString NamedSettingsFolder();

// The per-user configuration folder of this program.
QString UserSettingsFolder();

}  // namespace kestrel
