#include "config/TConfig.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace kestrel {

namespace {

QFrame* LoweredPanel(QWidget* parent, const char* name, int y, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(0, y, 265, height);
  return panel;
}

}  // namespace

TConfig::TConfig(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Config");
  setWindowTitle("Configuration");
  // Laid out in pixels for this font; it does not follow the desktop's font
  // size. Where the face is missing, the platform's sans-serif stands in.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  setFont(font);

  Panel1 = LoweredPanel(this, "Panel1", 0, 161);
  Label1 = new QLabel("COM-Port", Panel1);
  Label1->setObjectName("Label1");
  Label1->move(8, 12);
  Label1->adjustSize();

  cbComPort = new QComboBox(Panel1);
  cbComPort->setObjectName("cbComPort");
  cbComPort->setEditable(false);
  cbComPort->setGeometry(64, 8, 73, cbComPort->sizeHint().height());
  cbComPort->setToolTip("COM-Port setup");
  // Port names here are longer than "COM1" ("ttyUSB0"): the box grows to the
  // longest rather than cutting it off.
  cbComPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const auto fitPorts = [this] {
    // Within the panel, keeping its 8-pixel margin.
    const int room = Panel1->width() - 64 - 8;
    cbComPort->resize(std::clamp(cbComPort->sizeHint().width(), 73, std::max(73, room)),
                      cbComPort->height());
  };
  QAbstractItemModel* ports = cbComPort->model();
  connect(ports, &QAbstractItemModel::rowsInserted, this, fitPorts);
  connect(ports, &QAbstractItemModel::rowsRemoved, this, fitPorts);
  connect(ports, &QAbstractItemModel::modelReset, this, fitPorts);
  connect(ports, &QAbstractItemModel::dataChanged, this, fitPorts);

  struct BoxRow {
    QCheckBox** box;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const BoxRow rows[] = {
      {&cbConAtStart, "cbConAtStart", "Connect to Quorvalis at startup",
       "Connect to QV2000\nat Startup"},
      {&cbLoadAtCon, "cbLoadAtCon", "Load last files after connect",
       "Execute \"Fast Load\"\nwhen connected to QV2000"},
      {&cbSoundReady, "cbSoundReady", "Play sound after programming",
       "Make a noise to remind you\nwhen programming is finished"},
      {&cbVerify, "cbVerify", "Automatic verify after programming",
       "Verify device with memory\nafter programming"},
      {&cbAlwaysErase, "cbAlwaysErase", "Always erase device before programming",
       "Always erase device\nbefore programming"},
      {&cbSmartAuto, "cbSmartAuto", "Start programming when inserting card",
       "Start read/program/verify automatically\nwhen smartcard is inserted"},
      {&cbWarnEnable, "cbWarnEnable", "Enable warnings", "Enable warnings"},
  };
  // A stand-in face may be wider than the designed one: then the boxes, and
  // with them the dialog, widen so that no caption is cut off.
  int boxWidth = 241;
  for (const BoxRow& row : rows) {
    auto* box = new QCheckBox(row.caption, Panel1);
    box->setObjectName(row.name);
    box->setToolTip(row.hint);
    *row.box = box;
    boxWidth = std::max(boxWidth, box->sizeHint().width());
  }
  int y = 40;
  for (const BoxRow& row : rows) {
    (*row.box)->setGeometry(8, y, boxWidth, 17);
    y += 16;
  }
  const int width = boxWidth + 24;
  setFixedSize(width, 202);
  Panel1->resize(width, 161);

  Panel2 = LoweredPanel(this, "Panel2", 164, 37);
  Panel2->resize(width, 37);
  ButOk = new QPushButton("OK", Panel2);
  ButOk->setObjectName("ButOk");
  ButOk->setGeometry(94 + (width - 265) / 2, 7, 78, 23);
  ButOk->setDefault(true);
  connect(ButOk, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kestrel
