// Renders the main window, set up for one card type, to a PNG file, so its
// layout can be looked at without a screen:
//   kestrel-snapshot <device code> <out.png> [eeprom]
//   kestrel-snapshot about <out.png>
// "eeprom" shows the EEPROM page instead of the program and data page.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "config/QtBoxes.h"
#include "devices/TDevices.h"
#include "mainwindow/MainDeviceWindow.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"

namespace {

bool Save(QWidget& widget, const char* path) {
  widget.show();
  QApplication::processEvents();
  if (!widget.grab().save(QString::fromLocal8Bit(path), "PNG")) {
    std::fprintf(stderr, "kestrel-snapshot: cannot write %s\n", path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool eeprom = argc == 4 && std::string(argv[3]) == "eeprom";
  if (argc != 3 && !eeprom) {
    std::fprintf(stderr,
                 "usage: kestrel-snapshot <device code> <out.png> [eeprom]\n"
                 "       kestrel-snapshot about <out.png>\n");
    return 2;
  }
  // No screen needed: the offscreen platform unless another one is named.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const std::string what = argv[1];
  if (what == "about") {
    kestrel::TAbout about;
    return Save(about, argv[2]) ? 0 : 1;
  }

  int code = 0;
  try {
    code = std::stoi(what);
  } catch (const std::exception&) {
    std::fprintf(stderr, "kestrel-snapshot: not a device code: %s\n", argv[1]);
    return 2;
  }
  kestrel::TMain main;
  // The main window's own boxes; the settings dialog's read as unchecked.
  kestrel::QtBoxes boxes;
  for (auto [box, widget] : main.NamedBoxes()) {
    boxes.Bind(box, widget);
  }
  kestrel::MainDeviceWindow window(main, boxes);
  main.State.Device = code;
  kestrel::TDevices devices(window, boxes, main.State);
  devices.SetupDevice();
  main.setWindowTitle(QStringLiteral("KESTREL 2.4"));
  main.ComPane->setText(QStringLiteral("COM1"));
  if (eeprom) {
    main.PageCtl->setCurrentWidget(main.Pg2);
  }
  return Save(main, argv[2]) ? 0 : 1;
}
