#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <climits>
#include <string>
#include <vector>

#include "GuiApp.h"
#include "config/QtBoxes.h"
#include "devices/TDevices.h"
#include "mainwindow/DropDownButton.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/MainDeviceWindow.h"
#include "mainwindow/TMain.h"

namespace kestrel {
namespace {

// The main window with the device set-up driving it, as the program wires it.
struct Rig {
  TMain main;
  QtBoxes boxes;
  MainDeviceWindow window{main, boxes};
  TDevices devices{window, boxes, main.State};

  Rig() {
    for (auto [box, widget] : main.NamedBoxes()) {
      boxes.Bind(box, widget);
    }
  }
  void Setup(int code) {
    main.State.Device = code;
    devices.SetupDevice();
  }
  // The one visible configuration tab, or nullptr.
  QWidget* VisibleCfgTab() const {
    QWidget* found = nullptr;
    for (int i = 0; i < main.CfgCtrl->count(); ++i) {
      if (main.CfgCtrl->isTabVisible(i)) {
        EXPECT_EQ(found, nullptr) << "more than one configuration tab visible";
        found = main.CfgCtrl->widget(i);
      }
    }
    return found;
  }
  std::vector<std::string> MenuNames() const {
    std::vector<std::string> names;
    for (const QAction* a : main.MnuDevices->actions()) {
      names.push_back(a->objectName().toStdString());
    }
    return names;
  }
  std::vector<int> CheckedTags() const {
    std::vector<int> tags;
    for (const QAction* a : main.MnuDevices->actions()) {
      if (a->isChecked()) tags.push_back(TMain::Tag(a));
    }
    return tags;
  }
};

class DeviceWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::GuiApp(); }
};

const std::vector<std::string> kMenuNames{"DEV10", "DEV15", "DEV11", "DEV12", "DEV0", "DEV22",
                                          "DEV23", "DEV21", "DEV20", "DEV24", "DEV25"};

struct Card {
  int code;
  const char* caption;
  const char* pg1;
  const char* pg2;
  enum { Pic, Ds9, Avr } tab;
  const char* fuse;  // nullptr: hidden (AVR) or left alone (PIC)
  int progRows, dataRows, eepRows;
  int dGridHeight;
};

const Card kCards[] = {
    {10, "MARVENTA PIC (PIC16F84 + 24C16)", "PIC 16F84", "EEPROM 24C16", Card::Pic, nullptr, 128, 4,
     128, 74},
    {15, "GOLDWAFER (PIC16F84 + 24C16)", "PIC 16F84", "EEPROM 24C16", Card::Pic, nullptr, 128, 4,
     128, 74},
    {11, "PIC-CARD 2 (PIC16F876 + 24C64)", "PIC 16F876", "EEPROM 24C64", Card::Ds9, nullptr, 1024,
     16, 512, 102},
    {12, "PIC-CARD 2 (PIC16F873 + 24C64)", "PIC 16F873", "EEPROM 24C64", Card::Ds9, nullptr, 512, 8,
     512, 102},
    {22, "AVR-CARD (AT90S2323 + 24C16)", "AT 90S2323", "EEPROM 24C16", Card::Avr, "FSTRT", 128, 8,
     128, 102},
    {23, "AVR-CARD (AT90S2343 + 24C16)", "AT 90S2343", "EEPROM 24C16", Card::Avr, "RCEN", 128, 8,
     128, 102},
    {21, "AVR-JUPITER (AT90S8535 + 24C64)", "AT 90S8535", "EEPROM 24C64", Card::Avr, "FSTRT", 512,
     32, 512, 102},
    {20, "AVR-FUN 2 (AT90S8515 + 24C64)", "AT 90S8515", "EEPROM 24C64", Card::Avr, nullptr, 512, 32,
     512, 102},
    {24, "AVR-FUN 3 (AT90S8535 + 24C128)", "AT 90S8515", "EEPROM 24C128", Card::Avr, nullptr, 512,
     32, 1024, 102},
    {25, "AVR-FUN 4 (AT90S8535 + 24C256)", "AT 90S8515", "EEPROM 24C256", Card::Avr, nullptr, 512,
     32, 2048, 102},
};

std::string Cell(HexGrid* grid, int row, int col) {
  return grid->Model().data(grid->Model().index(row, col)).toString().toStdString();
}

TEST_F(DeviceWindowTest, EveryCardTypeSetsUpTheWindowsControls) {
  Rig rig;
  TMain& m = rig.main;
  // Start from the other family each time, so every change has to happen.
  for (const Card& card : kCards) {
    SCOPED_TRACE(card.code);
    rig.Setup(card.tab == Card::Avr ? 10 : 25);
    m.LabFnProgMem->setText(QStringLiteral("old.hex"));
    m.LabFnEepMem->setText(QStringLiteral("old.bin"));
    rig.Setup(card.code);

    EXPECT_EQ(rig.MenuNames(), kMenuNames);
    EXPECT_EQ(rig.CheckedTags(), std::vector<int>{card.code});
    EXPECT_TRUE(m.MnuDevices->actions().at(4)->isSeparator());
    EXPECT_EQ(m.DevPane->text().toStdString(), card.caption);

    EXPECT_FALSE(m.PageCtl->isHidden());
    EXPECT_FALSE(m.CfgPanel->isHidden());
    EXPECT_EQ(m.PageCtl->currentWidget(), m.Pg1);
    EXPECT_TRUE(m.PageCtl->isTabVisible(m.PageCtl->indexOf(m.Pg2)));
    EXPECT_FALSE(m.PageCtl->isTabVisible(m.PageCtl->indexOf(m.PageDebug)));
    EXPECT_EQ(m.PageCtl->tabText(m.PageCtl->indexOf(m.Pg1)).toStdString(), card.pg1);
    EXPECT_EQ(m.PageCtl->tabText(m.PageCtl->indexOf(m.Pg2)).toStdString(), card.pg2);

    QWidget* const tabs[] = {m.CfgPic, m.CfgDs9, m.CfgAvr};
    EXPECT_EQ(rig.VisibleCfgTab(), tabs[card.tab]);
    EXPECT_EQ(m.CfgCtrl->currentWidget(), tabs[card.tab]);

    const bool avr = card.tab == Card::Avr;
    EXPECT_EQ(m.LabProgMem->text(), "1");
    EXPECT_EQ(m.LabDataMem->text(), avr ? "2" : "1");
    EXPECT_EQ(m.LabEepMem->text(), avr ? "3" : "2");
    for (QLabel* file : {m.LabFnProgMem, m.LabFnDataMem, m.LabFnEepMem}) {
      EXPECT_TRUE(file->text().isEmpty());
    }

    // Slot 3 only on AVR cards: action, menu item and button together.
    struct Slot {
      QAction* action;
      QAction* item;
      QToolButton* button;
      bool shown;
    };
    const Slot slotRows[] = {
        {m.ActOpen1, m.MnuFileOpen1, m.BtnOpen1, true},
        {m.ActSave1, m.MnuFileSave1, m.BtnSave1, true},
        {m.ActOpen2, m.MnuFileOpen2, m.BtnOpen2, true},
        {m.ActSave2, m.MnuFileSave2, m.BtnSave2, true},
        {m.ActOpen3, m.MnuFileOpen3, m.BtnOpen3, avr},
        {m.ActSave3, m.MnuFileSave3, m.BtnSave3, avr},
    };
    for (const Slot& s : slotRows) {
      SCOPED_TRACE(s.action->objectName().toStdString());
      EXPECT_EQ(s.action->isVisible(), s.shown);
      EXPECT_EQ(s.item->isVisible(), s.shown);
      EXPECT_EQ(!s.button->isHidden(), s.shown);
      if (s.shown) {
        // Caption = hint + "...", and the button's tooltip follows the hint.
        EXPECT_EQ(s.action->text(), s.action->statusTip() + "...");
        EXPECT_EQ(s.button->toolTip(), s.action->statusTip());
        EXPECT_TRUE(s.item->text().startsWith(s.action->text() + "\t"));
      }
    }
    EXPECT_EQ(m.ActOpen1->statusTip(),
              avr ? "Open AVR Program Memory (1)" : "Open PIC Program+Data Memory (1)");
    EXPECT_EQ(m.ActSave2->statusTip(), avr ? "Save AVR Data Memory (2)" : "Save EEPROM Memory (2)");
    EXPECT_TRUE(m.ActErase->isVisible());

    if (avr) {
      EXPECT_EQ(!m.cbAvrFuse->isHidden(), card.fuse != nullptr);
      if (card.fuse != nullptr) {
        EXPECT_EQ(m.cbAvrFuse->text().toStdString(), card.fuse);
      }
    }
    for (QCheckBox* box : {m.cbProgMem, m.cbDataMem, m.cbConfig, m.cbEepMem}) {
      EXPECT_TRUE(box->isEnabled());
      EXPECT_FALSE(box->isHidden());
    }

    EXPECT_EQ(m.pGrid->Model().rowCount(), card.progRows);
    EXPECT_EQ(m.dGrid->Model().rowCount(), card.dataRows);
    EXPECT_EQ(m.eGrid->Model().rowCount(), card.eepRows);
    EXPECT_EQ(m.pGrid->Model().columnCount(), 10);
    EXPECT_EQ(m.dGrid->Model().columnCount(), 18);
    EXPECT_EQ(m.eGrid->Model().columnCount(), 18);
    EXPECT_EQ(m.dGrid->height(), card.dGridHeight);
    const std::string blank = avr ? "FFFF" : "3FFF";
    EXPECT_EQ(Cell(m.pGrid, 0, 1), blank);
    EXPECT_EQ(Cell(m.pGrid, card.progRows - 1, 8), blank);
    EXPECT_EQ(Cell(m.pGrid, 0, 9), avr ? std::string(16, '.') : std::string(8, '.'));
    EXPECT_EQ(Cell(m.eGrid, card.eepRows - 1, 16), "FF");
    EXPECT_EQ(m.pGrid->columnWidth(9), avr ? 144 : 64);
    EXPECT_EQ(m.pGrid->TopRow(), 1);
    EXPECT_EQ(m.pGrid->SelectedRow(), 1);

    if (!avr) {
      for (IdEdit* e : {m.eCfg0, m.eCfg1, m.eCfg2, m.eCfg3, m.dId0, m.dId1, m.dId2, m.dId3}) {
        if (tabs[card.tab]->isAncestorOf(e)) {
          EXPECT_EQ(e->text(), "3FFF") << e->objectName().toStdString();
        }
      }
    }
  }
}

TEST_F(DeviceWindowTest, CodesOutsideTheCatalogueLeaveTheWindowSafe) {
  for (int code : {99, -1, 13, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(code);
    // At start-up, with nothing set up before.
    {
      Rig fresh;
      const QString pane = fresh.main.DevPane->text();
      fresh.Setup(code);
      EXPECT_EQ(fresh.MenuNames(), kMenuNames);
      EXPECT_TRUE(fresh.CheckedTags().empty());
      EXPECT_EQ(fresh.main.DevPane->text(), pane);
      EXPECT_EQ(fresh.VisibleCfgTab(), nullptr);
      EXPECT_FALSE(fresh.main.PageCtl->isHidden());
      EXPECT_FALSE(fresh.main.CfgPanel->isHidden());
      EXPECT_EQ(fresh.main.dGrid->height(), 102);
      (void)fresh.main.grab();  // paints whatever the grids hold
    }
    // After an AVR card: the memories and their grids stay as they were.
    Rig rig;
    rig.Setup(25);
    rig.main.LabFnEepMem->setText(QStringLiteral("card.bin"));
    rig.Setup(code);
    EXPECT_TRUE(rig.CheckedTags().empty());
    EXPECT_EQ(rig.main.DevPane->text(), "AVR-FUN 4 (AT90S8535 + 24C256)");
    EXPECT_EQ(rig.VisibleCfgTab(), nullptr);
    for (QAction* a :
         {rig.main.ActOpen2, rig.main.ActSave2, rig.main.ActOpen3, rig.main.ActSave3}) {
      EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    }
    for (QToolButton* b : {static_cast<QToolButton*>(rig.main.BtnOpen2), rig.main.BtnSave2,
                           static_cast<QToolButton*>(rig.main.BtnOpen3), rig.main.BtnSave3}) {
      EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    }
    EXPECT_TRUE(rig.main.LabFnEepMem->text().isEmpty());
    EXPECT_EQ(rig.main.dGrid->height(), 102);
    EXPECT_EQ(rig.main.eGrid->Model().rowCount(), 2048);
    EXPECT_EQ(Cell(rig.main.eGrid, 2047, 16), "FF");
    EXPECT_EQ(rig.main.PageCtl->tabText(0), "AT 90S8515");
    (void)rig.main.grab();
  }
}

TEST_F(DeviceWindowTest, CodeZeroShowsTheSeparatorsCaption) {
  Rig rig;
  rig.Setup(10);
  rig.Setup(0);
  EXPECT_EQ(rig.main.DevPane->text(), "-");
  EXPECT_EQ(rig.VisibleCfgTab(), nullptr);
  EXPECT_EQ(rig.MenuNames(), kMenuNames);
}

TEST_F(DeviceWindowTest, ChoosingARowSetsUpFromInsideItsOwnClick) {
  Rig rig;
  rig.Setup(10);
  QObject::connect(&rig.main, &TMain::DeviceChosen, &rig.main, [&rig](int code) {
    // The Tag is taken before the set-up destroys the clicked row.
    rig.Setup(code);
  });
  QAction* avr = rig.main.MnuDevices->actions().at(5);
  ASSERT_EQ(avr->objectName(), "DEV22");
  avr->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(rig.main.State.Device, 22);
  EXPECT_EQ(rig.CheckedTags(), std::vector<int>{22});
  EXPECT_EQ(rig.main.DevPane->text(), "AVR-CARD (AT90S2323 + 24C16)");

  // The current card again: set up anew, one row ticked.
  rig.main.MnuDevices->actions().at(5)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(rig.CheckedTags(), std::vector<int>{22});
  EXPECT_EQ(rig.main.MnuDevices->actions().size(), 11);
}

TEST_F(DeviceWindowTest, ConfigurationTabsRoundTripTheirControlStates) {
  Rig rig;
  PicTabState pic;
  pic.ids = {"0001", "ABCD", "3FFF", "0000"};
  pic.osc = 2;
  pic.wdt = true;
  pic.cp = true;
  rig.window.SetPicTab(pic);
  EXPECT_EQ(rig.main.cbPOsc->currentText(), "HS");
  EXPECT_EQ(rig.main.eCfg1->text(), "ABCD");
  const PicTabState back = rig.window.PicTab();
  EXPECT_EQ(back.ids, pic.ids);
  EXPECT_EQ(back.osc, 2);
  EXPECT_TRUE(back.wdt);
  EXPECT_FALSE(back.pwrte);
  EXPECT_TRUE(back.cp);

  Ds9TabState ds9;
  ds9.ids = {"1111", "2222", "3333", "0ABC"};
  ds9.fosc = 1;
  ds9.cp = 3;
  ds9.boden = true;
  ds9.wrt = true;
  rig.window.SetDs9Tab(ds9);
  EXPECT_EQ(rig.main.cbCp->currentText(), "OFF");
  const Ds9TabState d = rig.window.Ds9Tab();
  EXPECT_EQ(d.ids, ds9.ids);
  EXPECT_EQ(d.fosc, 1);
  EXPECT_EQ(d.cp, 3);
  EXPECT_TRUE(d.boden);
  EXPECT_TRUE(d.wrt);
  EXPECT_FALSE(d.lvp);

  // An index that is no item of the list leaves it without a selection.
  pic.osc = 7;
  rig.window.SetPicTab(pic);
  EXPECT_EQ(rig.main.cbPOsc->currentIndex(), -1);
  ds9.cp = -3;
  rig.window.SetDs9Tab(ds9);
  EXPECT_EQ(rig.main.cbCp->currentIndex(), -1);
}

TEST_F(DeviceWindowTest, GridsAndLabelsAreReachedByTheirIds) {
  Rig rig;
  EXPECT_EQ(&rig.window.Grid(GridId::pGrid), &rig.main.pGrid->Core());
  EXPECT_EQ(&rig.window.Grid(GridId::dGrid), &rig.main.dGrid->Core());
  EXPECT_EQ(&rig.window.Grid(GridId::eGrid), &rig.main.eGrid->Core());
  EXPECT_EQ(rig.window.DefaultRowHeight(GridId::dGrid), 14);
  rig.window.SetGridHeight(GridId::dGrid, 74);
  EXPECT_EQ(rig.main.dGrid->height(), 74);
  EXPECT_EQ(rig.window.GridHeight(GridId::dGrid), 74);
  EXPECT_EQ(rig.main.dGrid->width(), 470);

  rig.window.SetLabelCaption(LabelId::LabFnDataMem, "data.hex");
  EXPECT_EQ(rig.main.LabFnDataMem->text(), "data.hex");
  EXPECT_EQ(rig.window.LabelCaption(LabelId::LabFnDataMem), "data.hex");
  rig.window.SetActivePage(PageId::Pg2);
  EXPECT_EQ(rig.window.ActivePage(), PageId::Pg2);
  rig.window.SetPageTabVisible(PageId::Pg2, false);
  EXPECT_FALSE(rig.main.PageCtl->isTabVisible(rig.main.PageCtl->indexOf(rig.main.Pg2)));
}

}  // namespace
}  // namespace kestrel
