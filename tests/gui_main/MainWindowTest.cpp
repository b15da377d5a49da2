#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "GuiApp.h"
#include "mainwindow/DropDownButton.h"
#include "mainwindow/GroupBox.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/Led.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"

namespace kestrel {
namespace {

using test::Bgr;

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::GuiApp(); }
};

// Menu entries as "name" or "-" for a separator.
std::vector<std::string> Entries(const QMenu* menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu->actions()) {
    out.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
  }
  return out;
}

TEST_F(MainWindowTest, ActionsCarryTheirCaptionsShortcutsTagsHintsAndStates) {
  TMain main;
  struct Row {
    QAction* action;
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    int tag;
    const char* hint;
    bool enabled;
  };
  const Row rows[] = {
      {main.ActExit, "ActExit", "E&xit", QKeySequence(Qt::ALT | Qt::Key_X), 0, "Exit", true},
      {main.ActOpen1, "ActOpen1", "Open file for (1)...", QKeySequence(Qt::Key_F5), 1,
       "Open file for (1)", true},
      {main.ActOpen2, "ActOpen2", "Open file for (2)...", QKeySequence(Qt::Key_F6), 2,
       "Open file for (2)", true},
      {main.ActOpen3, "ActOpen3", "Open file for (3)...", QKeySequence(Qt::Key_F7), 3,
       "Open file for (3)", true},
      {main.FastOpen, "FastOpen", "Fast Open", QKeySequence(Qt::Key_F8), 0, "", true},
      {main.ActSave1, "ActSave1", "Save file from (1)...", QKeySequence(Qt::SHIFT | Qt::Key_F5), 1,
       "Save file from (1)", true},
      {main.ActSave2, "ActSave2", "Save file from (2)...", QKeySequence(Qt::SHIFT | Qt::Key_F6), 2,
       "Save file from (2)", true},
      {main.ActSave3, "ActSave3", "Save file from (3)...", QKeySequence(Qt::SHIFT | Qt::Key_F7), 3,
       "Save file from (3)", true},
      {main.ActConfig, "ActConfig", "Configuration...", QKeySequence(Qt::Key_F12), 0,
       "Configuration", true},
      {main.ActRead, "ActRead", "Read", QKeySequence(Qt::Key_F2), 1, "Read Device", false},
      {main.ActErase, "ActErase", "Erase", QKeySequence(), 2, "Erase Device", false},
      {main.ActBlankChk, "ActBlankChk", "Blank Check", QKeySequence(), 3, "Blank Check", false},
      {main.ActVerify, "ActVerify", "Verify", QKeySequence(), 4, "Verify", false},
      {main.ActProg, "ActProg", "Program", QKeySequence(Qt::Key_F3), 5, "Program Device", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.action, nullptr);
    EXPECT_EQ(r.action->objectName().toStdString(), r.name);
    EXPECT_EQ(r.action->text().toStdString(), r.caption);
    EXPECT_EQ(r.action->shortcut(), r.shortcut);
    EXPECT_EQ(TMain::Tag(r.action), r.tag);
    EXPECT_EQ(r.action->statusTip().toStdString(), r.hint);
    EXPECT_EQ(r.action->isEnabled(), r.enabled);
    // Every action starts visible; the card type set-up hides some.
    EXPECT_TRUE(r.action->isVisible());
  }
}

TEST_F(MainWindowTest, MenusListTheirItemsInOrderAndFollowTheirActions) {
  TMain main;
  QMenuBar* bar = main.menuBar();
  EXPECT_EQ(bar->objectName(), "MainMenu1");
  std::vector<std::string> titles;
  for (QAction* a : bar->actions()) {
    titles.push_back(a->text().toStdString());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Devices", "&Action", "&Help"}));

  EXPECT_EQ(Entries(main.MnuFile),
            (std::vector<std::string>{"MnuFileOpen1", "MnuFileOpen2", "MnuFileOpen3", "QuickLoad1",
                                      "-", "MnuFileSave1", "MnuFileSave2", "MnuFileSave3", "-",
                                      "Configuration1", "-", "Exit1"}));
  EXPECT_TRUE(main.MnuDevices->actions().isEmpty());
  EXPECT_EQ(Entries(main.MnuAction),
            (std::vector<std::string>{"Read1", "Program1", "Erase1", "BlankCheck1", "Verify1"}));
  EXPECT_EQ(Entries(main.MnuHelp), (std::vector<std::string>{"Info1"}));
  EXPECT_EQ(main.Info1->text(), "&Info...");

  // A bound item shows the caption and the shortcut, and follows the action.
  EXPECT_EQ(main.Exit1->text(),
            "E&xit\t" + QKeySequence(Qt::ALT | Qt::Key_X).toString(QKeySequence::NativeText));
  EXPECT_EQ(main.Configuration1->text(),
            "Configuration...\t" + QKeySequence(Qt::Key_F12).toString(QKeySequence::NativeText));
  EXPECT_EQ(main.Erase1->text(), "Erase");
  EXPECT_FALSE(main.Read1->isEnabled());
  main.ActRead->setEnabled(true);
  EXPECT_TRUE(main.Read1->isEnabled());
  main.ActOpen3->setVisible(false);
  EXPECT_FALSE(main.MnuFileOpen3->isVisible());
  main.ActOpen1->setText(QStringLiteral("Open AVR Program Memory (1)..."));
  EXPECT_TRUE(main.MnuFileOpen1->text().startsWith("Open AVR Program Memory (1)...\t"));

  QSignalSpy ran(main.ActConfig, &QAction::triggered);
  main.Configuration1->trigger();
  EXPECT_EQ(ran.count(), 1);

  // Popup menus.
  EXPECT_EQ(Entries(main.PopFill), (std::vector<std::string>{"FillFF", "Fill00"}));
  EXPECT_EQ(TMain::Tag(main.FillFF), 1);
  EXPECT_EQ(TMain::Tag(main.Fill00), 0);
  EXPECT_TRUE(main.PopFiles->actions().isEmpty());
  EXPECT_FALSE(main.PopFiles->separatorsCollapsible());
}

TEST_F(MainWindowTest, DisabledDeviceKeysDoNothingAndEnabledOnesRunOnce) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  main.activateWindow();
  QSignalSpy read(main.ActRead, &QAction::triggered);
  QSignalSpy prog(main.ActProg, &QAction::triggered);
  QTest::keyClick(&main, Qt::Key_F2);
  QTest::keyClick(&main, Qt::Key_F3);
  EXPECT_EQ(read.count(), 0);
  EXPECT_EQ(prog.count(), 0);
  for (QToolButton* b :
       {main.ButRead, main.ButErase, main.ButBlank, main.ButVerify, main.ButProg}) {
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }

  main.ActRead->setEnabled(true);
  main.ActProg->setEnabled(true);
  EXPECT_TRUE(main.ButRead->isEnabled());
  QTest::keyClick(&main, Qt::Key_F2);
  QTest::keyClick(&main, Qt::Key_F3);
  EXPECT_EQ(read.count(), 1);
  EXPECT_EQ(prog.count(), 1);
}

TEST_F(MainWindowTest, WindowIsFixedWithTheDesignedClientArea) {
  TMain main;
  EXPECT_EQ(main.objectName(), "Main");
  EXPECT_EQ(main.centralWidget()->size(), QSize(633, 438));
  EXPECT_FALSE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(main.windowFlags() & Qt::WindowSystemMenuHint);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const QSize shown = main.size();
  main.resize(shown + QSize(100, 100));
  EXPECT_EQ(main.size(), shown);
  EXPECT_EQ(main.font().family(), "MS Sans Serif");
  EXPECT_EQ(main.font().pointSize(), 8);
  EXPECT_EQ(main.Panel1->geometry(), QRect(0, 32, 633, 387));
  EXPECT_EQ(main.Panel1->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(main.RzStatusBar1->geometry(), QRect(0, 419, 633, 19));
  EXPECT_EQ(main.Timer1->interval(), 100);
  EXPECT_FALSE(main.Timer1->isActive());
}

TEST_F(MainWindowTest, FirstShowCentresTheWindowOnTheDesktop) {
  TMain main;
  QSignalSpy shown(&main, &TMain::Shown);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  EXPECT_EQ(shown.count(), 1);
  const QPoint desk = main.screen()->availableGeometry().center();
  const QPoint centre = main.frameGeometry().center();
  EXPECT_LE((centre - desk).manhattanLength(), 2);
  // Later shows leave it where the user put it.
  main.hide();
  main.move(10, 10);
  main.show();
  EXPECT_EQ(shown.count(), 2);
  EXPECT_EQ(main.pos(), QPoint(10, 10));
}

TEST_F(MainWindowTest, KeyPreviewSeesKeysBeforeTheFocusedControlAndLeavesThem) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  main.activateWindow();
  main.CfgCtrl->setCurrentWidget(main.CfgPic);
  main.eCfg0->setFocus();
  main.eCfg0->clear();
  QSignalSpy keys(&main, &TMain::KeyDown);
  QTest::keyClick(main.windowHandle(), Qt::Key_F11, Qt::ShiftModifier);
  QTest::keyClick(main.windowHandle(), Qt::Key_A);
  // The Shift key itself comes first, as every other key does.
  ASSERT_EQ(keys.count(), 3);
  EXPECT_EQ(keys[0][0].toInt(), Qt::Key_Shift);
  EXPECT_EQ(keys[1][0].toInt(), Qt::Key_F11);
  EXPECT_EQ(keys[1][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  EXPECT_EQ(keys[2][0].toInt(), Qt::Key_A);
  // The edit still got its key.
  EXPECT_EQ(main.eCfg0->text(), "A");
}

TEST_F(MainWindowTest, ToolButtonsSitWhereDesignedAndFollowTheirActions) {
  TMain main;
  EXPECT_EQ(main.RzToolbar1->geometry(), QRect(0, 0, 457, 32));
  EXPECT_EQ(main.RzToolbar2->geometry(), QRect(456, 0, 178, 32));
  struct Row {
    QToolButton* button;
    const char* name;
    QFrame* bar;
    int left;
    int width;
    QAction* action;
    bool shown;
  };
  const Row rows[] = {
      {main.BtnExit, "BtnExit", main.RzToolbar1, 4, 25, main.ActExit, true},
      {main.BtnUtilities, "BtnUtilities", main.RzToolbar1, 29, 25, nullptr, true},
      {main.ButConnect, "ButConnect", main.RzToolbar1, 74, 25, nullptr, true},
      {main.BtnOpen1, "BtnOpen1", main.RzToolbar1, 127, 40, main.ActOpen1, true},
      {main.BtnSave1, "BtnSave1", main.RzToolbar1, 167, 25, main.ActSave1, true},
      {main.BtnOpen2, "BtnOpen2", main.RzToolbar1, 200, 40, main.ActOpen2, false},
      {main.BtnSave2, "BtnSave2", main.RzToolbar1, 240, 25, main.ActSave2, false},
      {main.BtnOpen3, "BtnOpen3", main.RzToolbar1, 273, 40, main.ActOpen3, false},
      {main.BtnSave3, "BtnSave3", main.RzToolbar1, 313, 25, main.ActSave3, false},
      {main.ButRead, "ButRead", main.RzToolbar2, 4, 25, main.ActRead, true},
      {main.ButErase, "ButErase", main.RzToolbar2, 37, 25, main.ActErase, true},
      {main.ButBlank, "ButBlank", main.RzToolbar2, 70, 25, main.ActBlankChk, true},
      {main.ButVerify, "ButVerify", main.RzToolbar2, 103, 25, main.ActVerify, true},
      {main.ButProg, "ButProg", main.RzToolbar2, 136, 25, main.ActProg, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.button->objectName().toStdString(), r.name);
    EXPECT_EQ(r.button->parentWidget(), r.bar);
    EXPECT_EQ(r.button->x(), r.left);
    EXPECT_EQ(r.button->size(), QSize(r.width, 25));
    EXPECT_FALSE(r.button->autoRaise());
    EXPECT_EQ(r.button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(r.button->icon().isNull());
    EXPECT_EQ(r.button->defaultAction(), r.action);
    EXPECT_EQ(!r.button->isHidden(), r.shown);
    if (r.action != nullptr) {
      EXPECT_EQ(r.button->toolTip(), r.action->toolTip());
    }
  }
  EXPECT_EQ(main.BtnUtilities->toolTip(), "Configuration");
  EXPECT_EQ(main.ButConnect->toolTip(), "Connect to Quorvalis (F11)");
  EXPECT_TRUE(main.ButConnect->isCheckable());
  EXPECT_EQ(main.Led1->geometry(), QRect(105, 9, 14, 14));
  EXPECT_EQ(main.Led1->parentWidget(), main.RzToolbar1);

  // The hidden buttons appear and disappear with their actions.
  main.ActOpen3->setVisible(false);
  main.ActOpen3->setVisible(true);
  EXPECT_FALSE(main.BtnOpen3->isHidden());
  main.ActOpen3->setVisible(false);
  EXPECT_TRUE(main.BtnOpen3->isHidden());
  main.ActSave2->setVisible(false);
  main.ActSave2->setVisible(true);
  main.ActSave2->setStatusTip(QStringLiteral("Save AVR Data Memory (2)"));
  EXPECT_FALSE(main.BtnSave2->isHidden());
}

TEST_F(MainWindowTest, OpenButtonsDropTheirMenuFromTheArrowOnly) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  EXPECT_EQ(main.BtnOpen1->DropMenu(), main.PopFiles);
  QSignalSpy drop(main.BtnOpen1, &DropDownButton::DropDown);
  QSignalSpy open(main.ActOpen1, &QAction::triggered);
  // PopFiles is empty, so the arrow raises the event and drops nothing.
  QTest::mouseClick(main.BtnOpen1, Qt::LeftButton, {}, QPoint(40 - 7, 12));
  EXPECT_EQ(drop.count(), 1);
  EXPECT_EQ(open.count(), 0);
  QTest::mouseClick(main.BtnOpen1, Qt::LeftButton, {}, QPoint(40 - 16, 12));
  EXPECT_EQ(drop.count(), 1);
  EXPECT_EQ(open.count(), 1);
}

TEST_F(MainWindowTest, StatusPanesAreBoldCentredAndColoured) {
  TMain main;
  struct Row {
    QLabel* pane;
    const char* name;
    QRect geometry;
    unsigned color;
  };
  const Row rows[] = {
      {main.QvPane, "QvPane", QRect(0, 0, 321, 19), 0x00000080},
      {main.DevPane, "DevPane", QRect(320, 0, 257, 19), 0x00800080},
      {main.ComPane, "ComPane", QRect(576, 0, 57, 19), 0x00800000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.pane->objectName().toStdString(), r.name);
    EXPECT_EQ(r.pane->parentWidget(), main.RzStatusBar1);
    EXPECT_EQ(r.pane->geometry(), r.geometry);
    EXPECT_TRUE(r.pane->font().bold());
    EXPECT_EQ(r.pane->alignment(), Qt::AlignCenter);
    EXPECT_EQ(r.pane->palette().color(QPalette::WindowText), Bgr(r.color));
    EXPECT_TRUE(r.pane->text().isEmpty());
  }
}

TEST_F(MainWindowTest, PagesHoldTheirLabelsAndGrids) {
  TMain main;
  EXPECT_EQ(main.PageCtl->parentWidget(), main.Panel1);
  EXPECT_EQ(main.PageCtl->geometry(), QRect(1, 1, 480, 385));
  EXPECT_EQ(main.PageCtl->currentWidget(), main.Pg1);
  EXPECT_EQ(main.CfgCtrl->geometry(), QRect(481, 1, 151, 270));
  EXPECT_EQ(main.CfgPanel->geometry(), QRect(481, 271, 151, 115));
  EXPECT_EQ(main.CfgPanel->lineWidth(), 2);

  struct LabelRow {
    QLabel* label;
    const char* name;
    QWidget* page;
    QPoint pos;
    const char* text;
    bool bold;
  };
  const LabelRow labels[] = {
      {main.LabProgMem, "LabProgMem", main.Pg1, {7, 0}, "1", true},
      {main.ProgLabel, "ProgLabel", main.Pg1, {32, 0}, "Program Memory", true},
      {main.LabFnProgMem, "LabFnProgMem", main.Pg1, {135, 0}, "", false},
      {main.LabDataMem, "LabDataMem", main.Pg1, {7, 232}, "1", true},
      {main.DataLabel, "DataLabel", main.Pg1, {32, 232}, "Data Memory", true},
      {main.LabFnDataMem, "LabFnDataMem", main.Pg1, {135, 232}, "", false},
      {main.LabEepMem, "LabEepMem", main.Pg2, {7, 0}, "2", true},
      {main.Label1, "Label1", main.Pg2, {32, 0}, "EEPROM Memory", true},
      {main.LabFnEepMem, "LabFnEepMem", main.Pg2, {135, 0}, "", false},
  };
  for (const LabelRow& r : labels) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.label->objectName().toStdString(), r.name);
    EXPECT_EQ(r.label->parentWidget(), r.page);
    EXPECT_EQ(r.label->pos(), r.pos);
    EXPECT_EQ(r.label->text().toStdString(), r.text);
    EXPECT_EQ(r.label->font().bold(), r.bold);
  }
  for (QLabel* slot : {main.LabProgMem, main.LabDataMem, main.LabEepMem}) {
    EXPECT_EQ(slot->width(), 17);
    EXPECT_EQ(slot->alignment(), Qt::AlignCenter);
    EXPECT_EQ(slot->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(slot->palette().color(QPalette::Window),
              slot->palette().color(QPalette::HighlightedText));
    EXPECT_TRUE(slot->autoFillBackground());
  }
  for (QLabel* file : {main.LabFnProgMem, main.LabFnDataMem, main.LabFnEepMem}) {
    EXPECT_EQ(file->width(), 329);
    EXPECT_TRUE(file->alignment() & Qt::AlignRight);
  }

  struct GridRow {
    HexGrid* grid;
    const char* name;
    QWidget* page;
    QRect geometry;
    int tag;
    unsigned background;
    bool fixedLines;
  };
  const GridRow grids[] = {
      {main.pGrid, "pGrid", main.Pg1, QRect(0, 16, 470, 214), 1, 0x00DFFFFF, false},
      {main.dGrid, "dGrid", main.Pg1, QRect(0, 248, 470, 105), 2, 0x00EAFFEA, true},
      {main.eGrid, "eGrid", main.Pg2, QRect(0, 16, 470, 340), 3, 0x00E1EFFF, true},
  };
  for (const GridRow& r : grids) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.grid->objectName().toStdString(), r.name);
    EXPECT_EQ(r.grid->parentWidget(), r.page);
    EXPECT_EQ(r.grid->geometry(), r.geometry);
    EXPECT_EQ(TMain::Tag(r.grid), r.tag);
    EXPECT_EQ(r.grid->Background(), Bgr(r.background));
    EXPECT_EQ(r.grid->FixedLines(), r.fixedLines);
    EXPECT_EQ(r.grid->PopupMenu(), main.PopFill);
  }
}

TEST_F(MainWindowTest, DebugPageIsNeverReachable) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const int debug = main.PageCtl->indexOf(main.PageDebug);
  ASSERT_GE(debug, 0);
  EXPECT_EQ(main.PageDebug->objectName(), "PageDebug");
  EXPECT_EQ(main.PageCtl->tabText(debug), "DEBUG");
  EXPECT_FALSE(main.PageCtl->isTabVisible(debug));

  // Neither the keyboard nor the wheel walks onto it.
  QTabBar* tabs = main.PageCtl->tabBar();
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(main.PageCtl, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(main.PageCtl->currentWidget(), main.PageDebug);
  }
  QTest::keyClick(tabs, Qt::Key_End);
  EXPECT_NE(main.PageCtl->currentWidget(), main.PageDebug);

  EXPECT_EQ(main.Memo1->parentWidget(), main.PageDebug);
  EXPECT_EQ(main.Memo1->geometry(), QRect(8, 8, 441, 281));
  EXPECT_TRUE(main.Memo1->font().fixedPitch());
  EXPECT_EQ(main.Memo1->font().pointSize(), 8);
  EXPECT_EQ(main.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(main.Memo1->palette().color(QPalette::Base),
            main.Memo1->palette().color(QPalette::ToolTipBase));
}

TEST_F(MainWindowTest, ConfigurationTabsHoldTheirControls) {
  TMain main;
  ASSERT_EQ(main.CfgCtrl->count(), 3);
  EXPECT_EQ(main.CfgCtrl->widget(0), main.CfgPic);
  EXPECT_EQ(main.CfgCtrl->tabText(0), "16F84 Config");
  EXPECT_EQ(main.CfgCtrl->widget(1), main.CfgAvr);
  EXPECT_EQ(main.CfgCtrl->tabText(1), "AVR Config");
  EXPECT_EQ(main.CfgCtrl->widget(2), main.CfgDs9);
  EXPECT_EQ(main.CfgCtrl->tabText(2), "16F87x Config");
  EXPECT_EQ(main.CfgCtrl->currentWidget(), main.CfgPic);

  const QStringList osc{"LP", "XT", "HS", "RC"};
  auto items = [](const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
      out << list->itemText(i);
    }
    return out;
  };
  EXPECT_EQ(items(main.cbPOsc), osc);
  EXPECT_EQ(items(main.cbFosc), osc);
  EXPECT_EQ(items(main.cbCp), (QStringList{"0000-1FFF", "1000-1FFF", "1F00-1FFF", "OFF"}));
  for (QComboBox* list : {main.cbPOsc, main.cbFosc, main.cbCp}) {
    EXPECT_FALSE(list->isEditable());
  }

  struct BoxRow {
    QCheckBox* box;
    const char* name;
    const char* text;
    QWidget* tab;
    bool checked;
  };
  const BoxRow boxes[] = {
      {main.cbPWdt, "cbPWdt", "WDT", main.CfgPic, false},
      {main.cbPpwrte, "cbPpwrte", "PWRTE", main.CfgPic, false},
      {main.cbPcp, "cbPcp", "CP", main.CfgPic, false},
      {main.cbLockBit1, "cbLockBit1", "Lockbit 1", main.CfgAvr, true},
      {main.cbLockBit2, "cbLockBit2", "Lockbit 2", main.CfgAvr, true},
      {main.cbAvrFuse, "cbAvrFuse", "FSTRT", main.CfgAvr, true},
      {main.cbWdte, "cbWdte", "WDTE", main.CfgDs9, false},
      {main.cbPwrte, "cbPwrte", "PWRTE", main.CfgDs9, false},
      {main.cbBoden, "cbBoden", "BODEN", main.CfgDs9, false},
      {main.cbLvp, "cbLvp", "LVP", main.CfgDs9, false},
      {main.cbCpd, "cbCpd", "CPD", main.CfgDs9, false},
      {main.cbWrt, "cbWrt", "WRT", main.CfgDs9, false},
  };
  for (const BoxRow& r : boxes) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.box->objectName().toStdString(), r.name);
    EXPECT_EQ(r.box->text().toStdString(), r.text);
    EXPECT_TRUE(r.tab->isAncestorOf(r.box));
    EXPECT_EQ(r.box->isChecked(), r.checked);
    EXPECT_FALSE(r.box->font().bold());
  }
  // The PIC boxes stand one below the other; the AVR boxes at y 24, 48, 72.
  EXPECT_LT(main.cbPWdt->y(), main.cbPpwrte->y());
  EXPECT_LT(main.cbPpwrte->y(), main.cbPcp->y());
  EXPECT_EQ(main.cbLockBit1->y(), 24);
  EXPECT_EQ(main.cbLockBit2->y(), 48);
  EXPECT_EQ(main.cbAvrFuse->y(), 72);
  EXPECT_EQ(main.cbLockBit1->parentWidget()->geometry(), QRect(8, 0, 129, 241));
  EXPECT_EQ(main.cbPWdt->parentWidget()->geometry(), QRect(8, 0, 129, 182));
  EXPECT_EQ(main.cbWdte->parentWidget()->geometry(), QRect(8, 0, 129, 182));

  const IdEdit* edits[] = {main.eCfg0, main.eCfg1, main.eCfg2, main.eCfg3,
                           main.dId0,  main.dId1,  main.dId2,  main.dId3};
  const char* names[] = {"eCfg0", "eCfg1", "eCfg2", "eCfg3", "dId0", "dId1", "dId2", "dId3"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(names[i]);
    const IdEdit* e = edits[i];
    EXPECT_EQ(e->objectName().toStdString(), names[i]);
    EXPECT_EQ(e->size(), QSize(40, 18));
    EXPECT_EQ(e->text(), "3FFF");
    EXPECT_EQ(e->maxLength(), 4);
    EXPECT_EQ(TMain::Tag(e), i % 4);
    EXPECT_TRUE(e->font().fixedPitch());
    EXPECT_EQ(e->font().pointSize(), 8);
    EXPECT_FALSE(e->font().bold());
    auto* group = qobject_cast<QGroupBox*>(e->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "ID");
    EXPECT_TRUE(group->font().bold());
    EXPECT_EQ(group->geometry(), QRect(8, 184, 129, 57));
  }
  // Top row 0 and 1, bottom row 2 and 3, each beside its digit.
  EXPECT_EQ(main.eCfg0->y(), main.eCfg1->y());
  EXPECT_LT(main.eCfg0->x(), main.eCfg1->x());
  EXPECT_EQ(main.eCfg2->x(), main.eCfg0->x());
  EXPECT_GT(main.eCfg2->y(), main.eCfg0->y());
  for (QLabel* digit : main.eCfg0->parentWidget()->findChildren<QLabel*>()) {
    EXPECT_FALSE(digit->font().bold()) << digit->text().toStdString();
  }
}

TEST_F(MainWindowTest, EnableGroupStartsAllChecked) {
  TMain main;
  EXPECT_EQ(main.GroupBox1->parentWidget(), main.CfgPanel);
  EXPECT_EQ(main.GroupBox1->geometry(), QRect(8, 8, 137, 97));
  EXPECT_EQ(main.GroupBox1->title(), "Enable");
  EXPECT_EQ(main.GroupBox1->toolTip(), "Enable memory for Read, Write, Verify");
  struct Row {
    QCheckBox* box;
    const char* name;
    const char* text;
    int y;
  };
  const Row rows[] = {
      {main.cbProgMem, "cbProgMem", "Program Memory", 16},
      {main.cbDataMem, "cbDataMem", "Data Memory", 32},
      {main.cbConfig, "cbConfig", "Configuration", 48},
      {main.cbEepMem, "cbEepMem", "EEPROM Memory", 72},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.box->objectName().toStdString(), r.name);
    EXPECT_EQ(r.box->text().toStdString(), r.text);
    EXPECT_EQ(r.box->pos(), QPoint(16, r.y));
    EXPECT_TRUE(r.box->isChecked());
    EXPECT_TRUE(r.box->isEnabled());
  }
}

// Every text of the window fits its control, and every control lies inside
// its parent and clear of the group frames' titles, with the fonts this
// machine has.
void ExpectNoTextCutOff(QWidget& top) {
  for (QWidget* w : top.findChildren<QWidget*>()) {
    // Only the window's own controls; the tool bars keep their designed
    // geometry, which runs one pixel past the window's right edge.
    if (w->isHidden() || w->parentWidget() == nullptr || w->window() != &top ||
        w->parentWidget()->inherits("QComboBox") || w->objectName().startsWith("RzToolbar")) {
      continue;
    }
    const std::string name =
        w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
    SCOPED_TRACE(name);
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->text().isEmpty()) {
      if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
      } else {
        EXPECT_LE(label->sizeHint().width(), label->width());
        EXPECT_LE(label->fontMetrics().height(), label->height());
      }
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      EXPECT_LE(box->sizeHint().width(), box->width());
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < list->count(); ++i) {
        EXPECT_LT(list->fontMetrics().horizontalAdvance(list->itemText(i)), list->width() - 24);
      }
    }
    if (auto* edit = qobject_cast<IdEdit*>(w)) {
      EXPECT_LT(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")), edit->width() - 4);
    }
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QTabWidget*>(parent) == nullptr &&
        parent->inherits("QStackedWidget") == false) {
      EXPECT_TRUE(parent->rect().contains(w->geometry())) << "outside its parent";
    }
    if (auto* group = qobject_cast<const GroupBox*>(parent)) {
      if (!group->title().isEmpty()) {
        EXPECT_GE(w->y(), group->fontMetrics().height()) << "over the group's title";
      } else {
        EXPECT_GT(w->y(), group->FrameTop()) << "over the group's frame";
      }
    }
  }
}

TEST_F(MainWindowTest, NoTextIsCutOffOnAnyPageOrTab) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  for (QWidget* tab : {main.CfgPic, main.CfgAvr, main.CfgDs9}) {
    main.CfgCtrl->setCurrentWidget(tab);
    for (QWidget* page : {main.Pg1, main.Pg2}) {
      main.PageCtl->setCurrentWidget(page);
      ExpectNoTextCutOff(main);
    }
  }
  // The longest texts the panes and titles get at run time.
  main.DevPane->setText(QStringLiteral("AVR-JUPITER (AT90S8535 + 24C64)"));
  main.ComPane->setText(QStringLiteral("COM16"));
  main.cbAvrFuse->setText(QStringLiteral("RCEN"));
  main.CfgCtrl->setCurrentWidget(main.CfgAvr);
  ExpectNoTextCutOff(main);
  main.PageCtl->setTabText(0, QStringLiteral("PIC 16F876"));
  main.PageCtl->setTabText(1, QStringLiteral("EEPROM 24C256"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_GE(main.PageCtl->tabBar()->tabRect(i).width(),
              main.PageCtl->tabBar()->fontMetrics().horizontalAdvance(main.PageCtl->tabText(i)));
  }
}

TEST_F(MainWindowTest, LampIsRedWhenLitAndMaroonWhenDark) {
  Led led;
  led.resize(14, 14);
  struct Case {
    bool lit;
    QColor color;
  };
  for (const Case& c : {Case{false, QColor(128, 0, 0)}, Case{true, QColor(255, 0, 0)}}) {
    SCOPED_TRACE(c.lit);
    led.SetLit(c.lit);
    EXPECT_EQ(led.Lit(), c.lit);
    EXPECT_EQ(led.CurrentColor(), c.color);
    // The painted light is of that colour near its lower right rim, where
    // the shine has faded.
    const QImage img = led.grab().toImage();
    const QColor rim = img.pixelColor(9 * img.width() / 14, 9 * img.height() / 14);
    EXPECT_NEAR(rim.red(), c.color.red(), 40);
    EXPECT_LT(rim.green(), 90);
    EXPECT_LT(rim.blue(), 90);
  }
  TMain main;
  EXPECT_FALSE(main.Led1->Lit());
}

TEST_F(MainWindowTest, IdEditsTakeUpperCaseTextOfFourCharactersAndReportLeaving) {
  TMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  main.activateWindow();
  IdEdit* edit = main.eCfg1;
  // The key filter sees every character; one replaced by QChar() is lost.
  std::vector<char32_t> seen;
  edit->KeyFilter = [&seen](char32_t& ch) {
    seen.push_back(ch);
    if (ch == U'g') {
      ch = 0;
    }
  };
  edit->setFocus();
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("agb"));
  EXPECT_EQ(edit->text(), "AB");
  EXPECT_EQ(seen.size(), 3u);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "A");
  QTest::keyClicks(edit, QStringLiteral("cdef"));
  EXPECT_EQ(edit->text(), "ACDE");

  edit->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("3ff"));
  edit->paste();
  EXPECT_EQ(edit->text(), "3FF");

  QSignalSpy left(edit, &IdEdit::Exited);
  main.eCfg2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(left.count(), 1);
}

TEST_F(MainWindowTest, DevicesMenuRowsAreRadioItemsThatReportTheirCode) {
  TMain main;
  QAction* first = main.AddDeviceItem("DEV10", "MARVENTA PIC (PIC16F84 + 24C16)", 10, true, true);
  QAction* sep = main.AddDeviceItem("DEV0", "-", 0, false, true);
  QAction* last = main.AddDeviceItem("DEV25", "AVR-FUN 4 (AT90S8535 + 24C256)", 25, false, true);
  EXPECT_EQ(main.DeviceItems().size(), 3);
  EXPECT_TRUE(sep->isSeparator());
  EXPECT_EQ(TMain::Tag(sep), 0);
  EXPECT_EQ(first->objectName(), "DEV10");
  EXPECT_TRUE(first->isCheckable());
  EXPECT_TRUE(first->isChecked());
  EXPECT_TRUE(first->shortcut().isEmpty());
  ASSERT_NE(first->actionGroup(), nullptr);
  EXPECT_TRUE(first->actionGroup()->isExclusive());
  EXPECT_EQ(last->text(), "AVR-FUN 4 (AT90S8535 + 24C256)");

  // A row may clear the menu from its own click.
  QSignalSpy chosen(&main, &TMain::DeviceChosen);
  QObject::connect(&main, &TMain::DeviceChosen, &main, [&main] {
    main.ClearDeviceItems();
    main.AddDeviceItem("DEV25", "AVR-FUN 4 (AT90S8535 + 24C256)", 25, true, true);
  });
  last->trigger();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 25);
  EXPECT_EQ(main.DeviceItems().size(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main.MnuDevices->actions().size(), 1);
}

TEST_F(MainWindowTest, InfoWindowShowsTitleHelpLineAndClosesWithOk) {
  TAbout about;
  EXPECT_EQ(about.objectName(), "About");
  EXPECT_EQ(about.windowTitle(), "Info...");
  EXPECT_EQ(about.size(), QSize(288, 218));
  EXPECT_TRUE(about.windowFlags() & Qt::Tool);
  EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(about.windowFlags() & Qt::WindowContextHelpButtonHint);

  EXPECT_EQ(about.LMDFill1->geometry(), QRect(0, 0, 288, 218));
  EXPECT_EQ(about.Image1->geometry(), QRect(16, 8, 32, 32));
  EXPECT_TRUE(about.Image1->hasScaledContents());
  EXPECT_FALSE(about.Image1->pixmap().isNull());

  EXPECT_EQ(about.VersLabel->geometry(), QRect(64, 8, 185, 25));
  EXPECT_TRUE(about.VersLabel->font().bold());
  EXPECT_EQ(about.VersLabel->font().pointSize(), 14);
  EXPECT_EQ(about.VersLabel->font().family(), "Arial");
  EXPECT_EQ(about.VersLabel->palette().color(QPalette::WindowText), QColor(0, 255, 0));

  EXPECT_EQ(about.LMDSimpleLabel1->geometry(), QRect(8, 40, 273, 81));
  EXPECT_FALSE(about.LMDSimpleLabel1->text().isEmpty());
  EXPECT_EQ(about.LMDSimpleLabel3->geometry(), QRect(7, 120, 273, 41));
  EXPECT_EQ(about.LMDSimpleLabel3->text(), "For HELP please read the included\nREADME.TXT");
  EXPECT_EQ(about.LMDSimpleLabel3->palette().color(QPalette::WindowText), QColor(0, 128, 128));
  for (QLabel* l : {about.LMDSimpleLabel1, about.LMDSimpleLabel3}) {
    EXPECT_TRUE(l->font().bold());
    EXPECT_EQ(l->font().pointSize(), 9);
    // Centred both ways in their boxes.
    EXPECT_EQ(l->alignment(), Qt::AlignCenter);
  }
  EXPECT_FALSE(about.LMDSimpleLabel2->text().isEmpty());

  // The gradient runs from the first colour to the second.
  const QImage img = about.LMDFill1->grab().toImage();
  EXPECT_EQ(img.pixelColor(1, 0), Bgr(0x004D61EA));
  EXPECT_EQ(img.pixelColor(1, img.height() - 1), Bgr(0x0048FDF9));

  EXPECT_EQ(about.ButClose->text(), "OK");
  EXPECT_EQ(about.ButClose->geometry(), QRect(16, 184, 257, 25));
  QTimer::singleShot(0, about.ButClose, &QPushButton::click);
  EXPECT_EQ(about.exec(), QDialog::Accepted);

  about.show();
  ExpectNoTextCutOff(about);
}

}  // namespace
}  // namespace kestrel
