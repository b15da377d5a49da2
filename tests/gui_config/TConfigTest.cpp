#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "config/ConfigCommand.h"
#include "config/QtBoxes.h"
#include "config/TConfig.h"
#include "support/OffscreenApp.h"

namespace kestrel {
namespace {

class TConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { OffscreenApp(); }
};

TEST_F(TConfigTest, LayoutAndTexts) {
  TConfig config;
  EXPECT_EQ(config.objectName(), QString("Config"));
  EXPECT_EQ(config.windowTitle(), QString("Configuration"));
  // The designed sizes, unless a stand-in face needs wider boxes.
  int boxWidth = 241;
  for (QCheckBox* box : config.Panel1->findChildren<QCheckBox*>()) {
    boxWidth = std::max(boxWidth, box->sizeHint().width());
  }
  const int width = boxWidth + 24;
  EXPECT_EQ(config.size(), QSize(width, 202));
  EXPECT_TRUE(config.windowFlags() & Qt::Tool);
  EXPECT_TRUE(!(config.windowFlags() & Qt::WindowCloseButtonHint));
  EXPECT_EQ(config.font().family(), QString("MS Sans Serif"));
  EXPECT_EQ(config.font().pointSize(), 8);

  EXPECT_EQ(config.Panel1->geometry(), QRect(0, 0, width, 161));
  EXPECT_EQ(config.Panel2->geometry(), QRect(0, 164, width, 37));
  EXPECT_EQ(config.Panel1->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(config.Label1->text(), QString("COM-Port"));
  EXPECT_EQ(config.Label1->pos(), QPoint(8, 12));
  EXPECT_EQ(config.cbComPort->pos(), QPoint(64, 8));
  EXPECT_EQ(config.cbComPort->width(), 73);
  EXPECT_TRUE(!config.cbComPort->isEditable());
  EXPECT_EQ(config.cbComPort->toolTip(), QString("COM-Port setup"));
  EXPECT_EQ(config.ButOk->text(), QString("OK"));
  EXPECT_EQ(config.ButOk->geometry(), QRect(94 + (width - 265) / 2, 7, 78, 23));

  struct Row {
    QCheckBox* box;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Row rows[] = {
      {config.cbConAtStart, "cbConAtStart", "Connect to Quorvalis at startup",
       "Connect to QV2000\nat Startup"},
      {config.cbLoadAtCon, "cbLoadAtCon", "Load last files after connect",
       "Execute \"Fast Load\"\nwhen connected to QV2000"},
      {config.cbSoundReady, "cbSoundReady", "Play sound after programming",
       "Make a noise to remind you\nwhen programming is finished"},
      {config.cbVerify, "cbVerify", "Automatic verify after programming",
       "Verify device with memory\nafter programming"},
      {config.cbAlwaysErase, "cbAlwaysErase", "Always erase device before programming",
       "Always erase device\nbefore programming"},
      {config.cbSmartAuto, "cbSmartAuto", "Start programming when inserting card",
       "Start read/program/verify automatically\nwhen smartcard is inserted"},
      {config.cbWarnEnable, "cbWarnEnable", "Enable warnings", "Enable warnings"},
  };
  int y = 40;
  for (const Row& r : rows) {
    EXPECT_EQ(r.box->objectName(), QString(r.name));
    EXPECT_EQ(r.box->text(), QString(r.caption));
    EXPECT_EQ(r.box->toolTip(), QString(r.hint));
    EXPECT_EQ(r.box->geometry(), QRect(8, y, boxWidth, 17));
    EXPECT_TRUE(!r.box->isChecked());
    EXPECT_EQ(r.box->parentWidget(), config.Panel1);
    y += 16;
  }
}

TEST_F(TConfigTest, NoTextIsCutOff) {
  TConfig config;
  EXPECT_EQ(config.font().pointSize(), 8);
  EXPECT_EQ(QFontInfo(config.font()).styleHint(), QFont::SansSerif);
  for (QCheckBox* box : config.Panel1->findChildren<QCheckBox*>()) {
    EXPECT_TRUE(box->width() >= box->sizeHint().width()) << box->text().toStdString();
    EXPECT_TRUE(box->geometry().right() < config.Panel1->width());
  }
  EXPECT_TRUE(config.Label1->geometry().right() < config.cbComPort->x());

  // Names as this platform gives them: the box grows to the longest, and
  // back to its designed width when short names replace them.
  config.cbComPort->addItems({"ttyS0", "ttyUSB0", "ttyACM10"});
  QComboBox fit;
  fit.setFont(config.cbComPort->font());
  fit.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  fit.addItems({"ttyACM10"});
  EXPECT_TRUE(config.cbComPort->width() >= std::max(73, fit.sizeHint().width()));
  EXPECT_EQ(config.cbComPort->pos(), QPoint(64, 8));
  config.cbComPort->addItem("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  EXPECT_TRUE(config.cbComPort->geometry().right() < config.Panel1->width() - 8);
  config.cbComPort->clear();
  config.cbComPort->addItems({"COM1", "COM2"});
  EXPECT_EQ(config.cbComPort->width(), 73);
  EXPECT_TRUE(config.ButOk->width() > config.ButOk->fontMetrics().horizontalAdvance("OK") + 8);
}

TEST_F(TConfigTest, BoxesReachTheDialogAndBoundWidgets) {
  TConfig config;
  QtBoxes boxes;
  boxes.Bind(config);
  boxes.SetChecked(Box::cbSmartAuto, true);
  EXPECT_TRUE(config.cbSmartAuto->isChecked());
  config.cbVerify->setChecked(true);
  EXPECT_TRUE(boxes.Checked(Box::cbVerify));

  QWidget panel;
  auto* eep = new QCheckBox("EEPROM Memory", &panel);
  boxes.Bind(Box::cbEepMem, eep);
  boxes.SetEnabled(Box::cbEepMem, false);
  EXPECT_TRUE(!eep->isEnabled());
  boxes.SetCaption(Box::cbEepMem, "FSTRT");
  EXPECT_EQ(boxes.Caption(Box::cbEepMem), std::string("FSTRT"));
  // Own visibility, although the box's window was never shown.
  EXPECT_TRUE(boxes.Visible(Box::cbEepMem));
  boxes.SetVisible(Box::cbEepMem, false);
  EXPECT_TRUE(!boxes.Visible(Box::cbEepMem));

  // A box that is gone or was never bound reads unchecked and takes no writes.
  delete eep;
  boxes.SetChecked(Box::cbEepMem, true);
  EXPECT_TRUE(!boxes.Checked(Box::cbEepMem));
  EXPECT_TRUE(!boxes.Checked(Box::cbLockBit1));
}

TEST_F(TConfigTest, CommandCentresAndTakesThePort) {
  QWidget main;
  main.setGeometry(100, 50, 641, 401);
  main.show();
  TConfig config(&main);
  config.cbComPort->addItems({"COM1", "COM10", "COM2"});
  config.cbComPort->setCurrentIndex(1);
  QLabel comPane;
  int portIndex = 5;
  QPoint shownAt;
  QTimer::singleShot(0, &config, [&] {
    shownAt = config.frameGeometry().topLeft();
    config.ButOk->click();
  });
  ActConfigExecute(config, main, comPane, portIndex);
  EXPECT_EQ(portIndex, 1);
  EXPECT_EQ(comPane.text(), QString("COM10"));
  const QRect m = main.frameGeometry();
  const QRect d = config.frameGeometry();
  // The window frame is known only once shown, so allow for it.
  const QPoint expected(m.left() + m.width() / 2 - d.width() / 2,
                        m.top() + m.height() / 2 - d.height() / 2);
  EXPECT_TRUE((shownAt - expected).manhattanLength() <= 8);

  config.cbComPort->setCurrentIndex(-1);
  QTimer::singleShot(0, &config, [&] { config.ButOk->click(); });
  ActConfigExecute(config, main, comPane, portIndex);
  EXPECT_EQ(portIndex, -1);
  EXPECT_EQ(comPane.text(), QString());
}

}  // namespace
}  // namespace kestrel
