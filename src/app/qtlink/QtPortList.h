#pragma once

#include <QStringList>

namespace kestrel {

// The machine's serial ports, sorted as case-insensitive text, followed by the
// extra ports named in KESTREL_EXTRA_PORTS (separated by ':') and by the files
// in $XDG_RUNTIME_DIR/kestrel-qvsim/ (one path each; where the emulator lists
// itself). Real ports come first so stored indexes keep pointing at them.
QStringList AvailablePortNames();

// The extra ports alone, in the order above, without duplicates.
QStringList ExtraPortNames();

}  // namespace kestrel
