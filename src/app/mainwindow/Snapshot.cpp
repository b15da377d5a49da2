// Renders the main window, set up for one card type, to a PNG file, so its
// layout can be looked at without a screen:
//   kestrel-snapshot <device code> <out.png>
//   kestrel-snapshot about <out.png>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "devices/TDevices.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"
#include "mainwindow/TMainDeviceWindow.h"

namespace {

// The main window's own boxes; the settings dialog's are plain values here.
class SnapshotBoxes : public kestrel::IBoxes {
 public:
  explicit SnapshotBoxes(kestrel::TMain& main)
      : boxes_{{{kestrel::Box::cbProgMem, main.cbProgMem},
                {kestrel::Box::cbDataMem, main.cbDataMem},
                {kestrel::Box::cbConfig, main.cbConfig},
                {kestrel::Box::cbEepMem, main.cbEepMem},
                {kestrel::Box::cbLockBit1, main.cbLockBit1},
                {kestrel::Box::cbLockBit2, main.cbLockBit2},
                {kestrel::Box::cbAvrFuse, main.cbAvrFuse}}} {}

  bool Checked(kestrel::Box box) const override {
    QCheckBox* b = Find(box);
    return b != nullptr ? b->isChecked() : other_.count(box) > 0 && other_.at(box);
  }
  void SetChecked(kestrel::Box box, bool checked) override {
    if (QCheckBox* b = Find(box)) {
      b->setChecked(checked);
    } else {
      other_[box] = checked;
    }
  }
  bool Enabled(kestrel::Box box) const override {
    QCheckBox* b = Find(box);
    return b == nullptr || b->isEnabled();
  }
  void SetEnabled(kestrel::Box box, bool enabled) override {
    if (QCheckBox* b = Find(box)) {
      b->setEnabled(enabled);
    }
  }
  bool Visible(kestrel::Box box) const override {
    QCheckBox* b = Find(box);
    return b == nullptr || !b->isHidden();
  }
  void SetVisible(kestrel::Box box, bool visible) override {
    if (QCheckBox* b = Find(box)) {
      b->setVisible(visible);
    }
  }
  void SetCaption(kestrel::Box box, const std::string& caption) override {
    if (QCheckBox* b = Find(box)) {
      b->setText(QString::fromStdString(caption));
    }
  }
  std::string Caption(kestrel::Box box) const override {
    QCheckBox* b = Find(box);
    return b != nullptr ? b->text().toStdString() : std::string();
  }

 private:
  QCheckBox* Find(kestrel::Box box) const {
    for (const auto& [id, widget] : boxes_) {
      if (id == box) {
        return widget;
      }
    }
    return nullptr;
  }

  std::array<std::pair<kestrel::Box, QCheckBox*>, 7> boxes_;
  std::map<kestrel::Box, bool> other_;
};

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
  if (argc != 3) {
    std::fprintf(stderr, "usage: kestrel-snapshot <device code>|about <out.png>\n");
    return 2;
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
  kestrel::TMainDeviceWindow window(main);
  SnapshotBoxes boxes(main);
  main.State.Device = code;
  kestrel::TDevices devices(window, boxes, main.State);
  devices.SetupDevice();
  main.setWindowTitle(QStringLiteral("KESTREL 2.4"));
  main.ComPane->setText(QStringLiteral("COM1"));
  return Save(main, argv[2]) ? 0 : 1;
}
