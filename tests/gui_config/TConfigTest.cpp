#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "config/ConfigCommand.h"
#include "config/QtBoxes.h"
#include "config/TConfig.h"

namespace kestrel {

class TConfigTest : public QObject {
  Q_OBJECT

 private slots:
  void LayoutAndTexts() {
    TConfig config;
    QCOMPARE(config.objectName(), QString("Config"));
    QCOMPARE(config.windowTitle(), QString("Configuration"));
    // The designed sizes, unless a stand-in face needs wider boxes.
    int boxWidth = 241;
    for (QCheckBox* box : config.Panel1->findChildren<QCheckBox*>()) {
      boxWidth = std::max(boxWidth, box->sizeHint().width());
    }
    const int width = boxWidth + 24;
    QCOMPARE(config.size(), QSize(width, 202));
    QVERIFY(config.windowFlags() & Qt::Tool);
    QVERIFY(!(config.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(config.font().family(), QString("MS Sans Serif"));
    QCOMPARE(config.font().pointSize(), 8);

    QCOMPARE(config.Panel1->geometry(), QRect(0, 0, width, 161));
    QCOMPARE(config.Panel2->geometry(), QRect(0, 164, width, 37));
    QCOMPARE(config.Panel1->frameShadow(), QFrame::Sunken);
    QCOMPARE(config.Label1->text(), QString("COM-Port"));
    QCOMPARE(config.Label1->pos(), QPoint(8, 12));
    QCOMPARE(config.cbComPort->pos(), QPoint(64, 8));
    QCOMPARE(config.cbComPort->width(), 73);
    QVERIFY(!config.cbComPort->isEditable());
    QCOMPARE(config.cbComPort->toolTip(), QString("COM-Port setup"));
    QCOMPARE(config.ButOk->text(), QString("OK"));
    QCOMPARE(config.ButOk->geometry(), QRect(94 + (width - 265) / 2, 7, 78, 23));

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
      QCOMPARE(r.box->objectName(), QString(r.name));
      QCOMPARE(r.box->text(), QString(r.caption));
      QCOMPARE(r.box->toolTip(), QString(r.hint));
      QCOMPARE(r.box->geometry(), QRect(8, y, boxWidth, 17));
      QVERIFY(!r.box->isChecked());
      QCOMPARE(r.box->parentWidget(), config.Panel1);
      y += 16;
    }
  }

  void NoTextIsCutOff() {
    TConfig config;
    QCOMPARE(config.font().pointSize(), 8);
    QCOMPARE(QFontInfo(config.font()).styleHint(), QFont::SansSerif);
    for (QCheckBox* box : config.Panel1->findChildren<QCheckBox*>()) {
      QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
      QVERIFY(box->geometry().right() < config.Panel1->width());
    }
    QVERIFY(config.Label1->geometry().right() < config.cbComPort->x());

    // Names as this platform gives them: the box grows to the longest, and
    // back to its designed width when short names replace them.
    config.cbComPort->addItems({"ttyS0", "ttyUSB0", "ttyACM10"});
    QComboBox fit;
    fit.setFont(config.cbComPort->font());
    fit.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fit.addItems({"ttyACM10"});
    QVERIFY(config.cbComPort->width() >= std::max(73, fit.sizeHint().width()));
    QCOMPARE(config.cbComPort->pos(), QPoint(64, 8));
    config.cbComPort->addItem("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    QVERIFY(config.cbComPort->geometry().right() < config.Panel1->width() - 8);
    config.cbComPort->clear();
    config.cbComPort->addItems({"COM1", "COM2"});
    QCOMPARE(config.cbComPort->width(), 73);
    QVERIFY(config.ButOk->width() > config.ButOk->fontMetrics().horizontalAdvance("OK") + 8);
  }

  void BoxesReachTheDialogAndBoundWidgets() {
    TConfig config;
    QtBoxes boxes;
    boxes.Bind(config);
    boxes.SetChecked(Box::cbSmartAuto, true);
    QVERIFY(config.cbSmartAuto->isChecked());
    config.cbVerify->setChecked(true);
    QVERIFY(boxes.Checked(Box::cbVerify));

    QWidget panel;
    auto* eep = new QCheckBox("EEPROM Memory", &panel);
    boxes.Bind(Box::cbEepMem, eep);
    boxes.SetEnabled(Box::cbEepMem, false);
    QVERIFY(!eep->isEnabled());
    boxes.SetCaption(Box::cbEepMem, "FSTRT");
    QCOMPARE(boxes.Caption(Box::cbEepMem), std::string("FSTRT"));
    // Own visibility, although the box's window was never shown.
    QVERIFY(boxes.Visible(Box::cbEepMem));
    boxes.SetVisible(Box::cbEepMem, false);
    QVERIFY(!boxes.Visible(Box::cbEepMem));

    // A box that is gone or was never bound reads unchecked and takes no writes.
    delete eep;
    boxes.SetChecked(Box::cbEepMem, true);
    QVERIFY(!boxes.Checked(Box::cbEepMem));
    QVERIFY(!boxes.Checked(Box::cbLockBit1));
  }

  void CommandCentresAndTakesThePort() {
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
    QCOMPARE(portIndex, 1);
    QCOMPARE(comPane.text(), QString("COM10"));
    const QRect m = main.frameGeometry();
    const QRect d = config.frameGeometry();
    // The window frame is known only once shown, so allow for it.
    const QPoint expected(m.left() + m.width() / 2 - d.width() / 2,
                          m.top() + m.height() / 2 - d.height() / 2);
    QVERIFY((shownAt - expected).manhattanLength() <= 8);

    config.cbComPort->setCurrentIndex(-1);
    QTimer::singleShot(0, &config, [&] { config.ButOk->click(); });
    ActConfigExecute(config, main, comPane, portIndex);
    QCOMPARE(portIndex, -1);
    QCOMPARE(comPane.text(), QString());
  }
};

}  // namespace kestrel

QTEST_MAIN(kestrel::TConfigTest)
#include "TConfigTest.moc"
