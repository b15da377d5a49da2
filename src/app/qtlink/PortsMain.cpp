// kestrel-ports: prints the serial-port list as the settings dialog shows it,
// one path a line, so a script can find the index a port has there.
#include <QCoreApplication>
#include <cstdio>

#include "qtlink/QtPortList.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  for (const QString& port : kestrel::AvailablePortNames()) {
    std::printf("%s\n", qPrintable(port));
  }
  return 0;
}
