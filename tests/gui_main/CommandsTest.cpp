// The main window's commands driven through the real window: the Devices
// menu, the grids' fill menu, the ID edits, Open, Save, the recent menu, Fast
// Open and the device actions against the in-process emulator.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "CommandsRig.h"
#include "devices/TDevices.h"
#include "mainwindow/DropDownButton.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/TMain.h"
#include "progress/ActionsWindow.h"
#include "state/MainState.h"

namespace kestrel::test {
namespace {

// Two bytes at address 0: $34, $12 (the word $1234).
const char* const kHex = ":020000003412B8\r\n:00000001FF\r\n";

std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu->actions()) out.push_back(a->text().toStdString());
  return out;
}

// Opens a popup menu the way open() does and, once it shows, picks the item
// pick names with the keyboard; captions gets the items as they were shown.
void PickFromMenu(QMenu* menu, const std::function<void()>& open,
                  const std::function<QAction*(QMenu*)>& pick, std::vector<std::string>* captions) {
  bool picked = false;
  QTimer shown;
  shown.setSingleShot(true);
  QObject::connect(&shown, &QTimer::timeout, menu, [&] {
    if (captions) *captions = Captions(menu);
    QAction* item = pick(menu);
    if (item == nullptr) {
      menu->hide();
      return;
    }
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
    picked = true;
  });
  shown.start(0);
  open();
  QCoreApplication::processEvents();
  EXPECT_TRUE(picked) << "the menu did not open or had no such item";
}

// The grid's context menu at a cell, as a right click raises it.
void RightClick(HexGrid* grid) {
  QWidget* cells = grid->viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                          cells->mapToGlobal(QPoint(20, 20)));
  QApplication::sendEvent(cells, &event);
}

// A press on the drop-down arrow of an Open button.
void PressArrow(DropDownButton* button) {
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier,
                    QPoint(button->width() - DropDownButton::ArrowWidth / 2, button->height() / 2));
}

QAction* DeviceItem(const TMain& main, int code) {
  for (QAction* a : main.DeviceItems()) {
    if (!a->isSeparator() && TMain::Tag(a) == code) return a;
  }
  return nullptr;
}

// Labels and check boxes show their whole caption (the tool buttons show
// glyphs; the status panes elide on purpose).
void ExpectTextsFit(const QWidget& window) {
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&window) || l->inherits("kestrel::StatusPane") || l->wordWrap()) continue;
    const int needed = l->fontMetrics().horizontalAdvance(l->text());
    EXPECT_LE(needed, l->contentsRect().width())
        << l->objectName().toStdString() << ": " << l->text().toStdString();
  }
  for (const QCheckBox* b : window.findChildren<QCheckBox*>()) {
    if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
    EXPECT_LE(b->sizeHint().width(), b->width())
        << b->objectName().toStdString() << ": " << b->text().toStdString();
  }
}

bool AllEqual(const TBufArray& buf, std::uint16_t value) {
  for (std::uint16_t v : buf) {
    if (v != value) return false;
  }
  return true;
}

TEST_F(CommandsTest, TheDevicesMenuSwitchesTheCardTypeAndKeepsTheSectionLeft) {
  StartOn(10);
  TMain& main = app_->Main();
  struct Row {
    int code;
    bool slot3;
  };
  for (const Row row : {Row{22, true}, Row{11, false}, Row{11, false}, Row{25, true}}) {
    SCOPED_TRACE(row.code);
    // A dirty buffer shows the switch sets the card type up afresh.
    app_->Devices().ProgBuf[0] = 0;
    QAction* item = DeviceItem(main, row.code);
    ASSERT_NE(item, nullptr);
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.State.Device, row.code);
    EXPECT_EQ(main.ActOpen3->isVisible(), row.slot3);
    EXPECT_TRUE(DeviceItem(main, row.code)->isChecked());
    EXPECT_EQ(app_->Devices().ProgBuf[0], static_cast<std::uint16_t>(app_->Devices().BlankWord));
    EXPECT_FALSE(main.DevPane->text().isEmpty());
  }
  const std::string ini = ReadIni();
  for (const char* section : {"[DEV_10]", "[DEV_22]", "[DEV_11]"}) {
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  }
  EXPECT_TRUE(dialogs_.Boxes.empty());
}

struct FillRow {
  int code;
  int grid;  // Tag
  const char* fillFF;
  std::uint16_t ffValue;
};

class FillMenu : public CommandsTest, public ::testing::WithParamInterface<FillRow> {};

TEST_P(FillMenu, FillsItsGridsBufferAndClearsOnlyItsFileLabel) {
  const FillRow row = GetParam();
  StartOn(row.code);
  TMain& main = app_->Main();
  TDevices& d = app_->Devices();
  HexGrid* grid = row.grid == 1 ? main.pGrid : row.grid == 2 ? main.dGrid : main.eGrid;
  TBufArray& buf = row.grid == 1 ? d.ProgBuf : row.grid == 2 ? d.DataBuf : d.EepBuf;
  QLabel* label = row.grid == 1   ? main.LabFnProgMem
                  : row.grid == 2 ? main.LabFnDataMem
                                  : main.LabFnEepMem;
  for (QLabel* l : {main.LabFnProgMem, main.LabFnDataMem, main.LabFnEepMem}) l->setText("f.hex");
  main.PageCtl->setCurrentWidget(row.grid == 3 ? main.Pg2 : main.Pg1);

  const std::string digits = row.grid == 1 ? "0000" : "00";
  std::vector<std::string> captions;
  PickFromMenu(
      main.PopFill, [&] { RightClick(grid); }, [&](QMenu*) { return main.Fill00; }, &captions);
  EXPECT_EQ(captions, (std::vector<std::string>{std::string("Fill buffer with $") + row.fillFF,
                                                "Fill buffer with $" + digits}));
  EXPECT_TRUE(AllEqual(buf, 0));
  EXPECT_EQ(grid->Core().CellText(1, 1), digits);
  EXPECT_TRUE(label->text().isEmpty());
  int others = 0;
  for (QLabel* l : {main.LabFnProgMem, main.LabFnDataMem, main.LabFnEepMem}) {
    others += l != label && l->text() == "f.hex";
  }
  EXPECT_EQ(others, 2);

  PickFromMenu(
      main.PopFill, [&] { RightClick(grid); }, [&](QMenu*) { return main.FillFF; }, nullptr);
  EXPECT_TRUE(AllEqual(buf, row.ffValue));
  EXPECT_EQ(grid->Core().CellText(1, 1), row.fillFF);
}

INSTANTIATE_TEST_SUITE_P(Grids, FillMenu,
                         ::testing::Values(FillRow{10, 1, "3FFF", 0x3FFF},
                                           FillRow{10, 2, "FF", 0xFF}, FillRow{10, 3, "FF", 0xFF},
                                           FillRow{22, 1, "FFFF", 0xFFFF},
                                           FillRow{22, 2, "FF", 0xFF}, FillRow{22, 3, "FF", 0xFF}));

struct IdRow {
  const char* typed;
  std::uint16_t stored;
  const char* shown;
};

// Types into an ID edit (after clearing it with backspaces) and moves the
// focus on with Tab, as a user leaves it.
void TypeAndLeave(TMain& main, IdEdit* edit, const char* typed) {
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  edit->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
  edit->end(false);
  for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromLatin1(typed));
  QTest::keyClick(edit, Qt::Key_Tab);
  QCoreApplication::processEvents();
}

TEST_F(CommandsTest, AnIdEditOnEitherPicTabStoresItsWordAndRewritesItsOwnTab) {
  const IdRow rows[] = {{"1g a", 0x001A, "001A"},
                        {"", 0x3FFF, "3FFF"},
                        {"FFFF", 0x3FFF, "3FFF"},
                        {"1", 0x0001, "0001"}};
  for (const int code : {10, 11}) {
    SCOPED_TRACE(code);
    StartOn(code);
    TMain& main = app_->Main();
    const std::array<IdEdit*, 4> edits =
        code == 10 ? std::array<IdEdit*, 4>{main.eCfg0, main.eCfg1, main.eCfg2, main.eCfg3}
                   : std::array<IdEdit*, 4>{main.dId0, main.dId1, main.dId2, main.dId3};
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(rows[i].typed);
      TypeAndLeave(main, edits.at(i), rows[i].typed);
      EXPECT_EQ(app_->Devices().CfgIds.at(i), rows[i].stored);
      EXPECT_EQ(edits.at(i)->text().toStdString(), rows[i].shown);
    }
    if (code == 10) {
      // The tab is shown again from the configuration word, which an
      // unchecked box has not reached yet.
      const bool wdt = main.cbPWdt->isChecked();
      main.cbPWdt->setChecked(!wdt);
      TypeAndLeave(main, main.eCfg0, "2");
      EXPECT_EQ(main.cbPWdt->isChecked(), wdt);
    } else {
      EXPECT_EQ(main.eCfg0->text(), "3FFF") << "the other tab stays as it was";
    }
    app_->Main().close();
    app_.reset();
  }
}

TEST_F(CommandsTest, OpenSaveTheRecentMenuAndFastOpenOnEverySlot) {
  StartOn(22);
  TMain& main = app_->Main();
  TDevices& d = app_->Devices();
  const std::string in = WriteFile("in.hex", kHex);
  QAction* opens[] = {nullptr, main.ActOpen1, main.ActOpen2, main.ActOpen3};
  QAction* saves[] = {nullptr, main.ActSave1, main.ActSave2, main.ActSave3};
  DropDownButton* buttons[] = {nullptr, main.BtnOpen1, main.BtnOpen2, main.BtnOpen3};
  TBufArray* bufs[] = {nullptr, &d.ProgBuf, &d.DataBuf, &d.EepBuf};
  const std::uint16_t first[] = {0, 0x1234, 0x34, 0x34};

  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const auto i = static_cast<std::size_t>(s);
    // Open through the dialog.
    files_.Choose(in, 1);
    opens[s]->trigger();
    ASSERT_EQ(files_.shown.size(), 1u);
    EXPECT_EQ(files_.shown[0].Kind, FileDialogKind::Open);
    EXPECT_EQ(files_.shown[0].Title, opens[s]->text().toStdString());
    EXPECT_EQ((*bufs[s])[0], first[s]);
    EXPECT_EQ(main.State.OpenFile[i], in);
    EXPECT_EQ(main.State.RecentFiles[i][1], in);

    // Save it again: the dialog offers the file last opened.
    const std::string out = Path("out" + std::to_string(s));
    files_.Choose(out, 1);
    saves[s]->trigger();
    ASSERT_EQ(files_.shown.size(), 2u);
    EXPECT_EQ(files_.shown[1].Kind, FileDialogKind::Save);
    EXPECT_EQ(files_.shown[1].FileName, in);
    EXPECT_EQ(files_.shown[1].InitialDir, (dir_.path() + '/').toStdString());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out + ".hex")));
    EXPECT_EQ(main.State.LastFile[i], out);

    // The saved file comes back through the recent menu once it is opened.
    bufs[s]->assign(bufs[s]->size(), 0);
    files_.Choose(out + ".hex", 1);
    opens[s]->trigger();
    EXPECT_EQ((*bufs[s])[0], first[s]);
    bufs[s]->assign(bufs[s]->size(), 0);
    std::vector<std::string> captions;
    PickFromMenu(
        main.PopFiles, [&] { PressArrow(buttons[s]); },
        [](QMenu* m) { return m->actions().size() > 1 ? m->actions().at(1) : nullptr; }, &captions);
    EXPECT_EQ(captions, (std::vector<std::string>{"&1 " + out + ".hex", "&2 " + in}));
    EXPECT_EQ((*bufs[s])[0], first[s]);
    EXPECT_EQ(main.State.RecentFiles[i][1], in);
    EXPECT_EQ(main.State.OpenFile[i], in);
    files_.shown.clear();
  }

  // Fast Open reloads the files the slots last opened.
  for (TBufArray* b : {&d.ProgBuf, &d.DataBuf, &d.EepBuf}) b->assign(b->size(), 0);
  main.FastOpen->trigger();
  for (int s = 1; s <= 3; ++s) EXPECT_EQ((*bufs[s])[0], first[s]) << s;
  EXPECT_TRUE(files_.shown.empty());
  EXPECT_TRUE(dialogs_.Boxes.empty()) << dialogs_.Boxes[0].Text;

  // A cancelled dialog loads nothing.
  d.ProgBuf.assign(d.ProgBuf.size(), 0);
  files_.Cancel();
  main.ActOpen1->trigger();
  EXPECT_EQ(d.ProgBuf[0], 0);
}

struct CardRow {
  int code;
  // The warnings of a Program, Verify and Read: a Read that runs a loader in
  // the controller warns that its contents will be lost.
  std::vector<std::string> warnings;
};

// The device actions against the emulated card, the warnings answered OK.
class DeviceActions : public CommandsTest, public ::testing::WithParamInterface<CardRow> {};

TEST_P(DeviceActions, ProgramVerifyAndReadBackThroughTheActions) {
  const int code = GetParam().code;
  StartOn(code);
  TMain& main = app_->Main();
  TDevices& d = app_->Devices();
  // Lock bits set would leave nothing to verify or read back.
  main.cbLockBit1->setChecked(false);
  main.cbLockBit2->setChecked(false);
  Connect();
  // Program a pattern from the buffers.
  for (std::size_t i = 0; i < d.ProgBuf.size(); ++i) {
    d.ProgBuf[i] = static_cast<std::uint16_t>((i * 7 + 3) & (d.BlankWord & 0xFFFF));
  }
  for (std::size_t i = 0; i < d.EepBuf.size(); ++i) d.EepBuf[i] = static_cast<std::uint8_t>(i);
  for (std::size_t i = 0; i < d.DataBuf.size(); ++i) {
    d.DataBuf[i] = static_cast<std::uint8_t>(0xA0 + i);
  }
  const TBufArray prog = d.ProgBuf, data = d.DataBuf, eep = d.EepBuf;
  main.ActProg->trigger();
  EXPECT_TRUE(dialogs_.Errors().empty()) << dialogs_.Errors()[0];
  EXPECT_EQ(card_->Prog(), std::vector<std::uint16_t>(prog.begin(), prog.end()));
  EXPECT_EQ(card_->Eep(), std::vector<std::uint16_t>(eep.begin(), eep.end()));

  main.ActVerify->trigger();
  EXPECT_TRUE(dialogs_.Errors().empty()) << dialogs_.Errors()[0];

  // Read back into cleared buffers.
  for (TBufArray* b : {&d.ProgBuf, &d.DataBuf, &d.EepBuf}) b->assign(b->size(), 0);
  main.ActRead->trigger();
  EXPECT_TRUE(dialogs_.Errors().empty()) << dialogs_.Errors()[0];
  EXPECT_EQ(d.ProgBuf, prog);
  EXPECT_EQ(d.DataBuf, data);
  EXPECT_EQ(d.EepBuf, eep);
  EXPECT_EQ(dialogs_.Warnings(), GetParam().warnings);
  EXPECT_FALSE(app_->ActionsWin().isVisible());
  EXPECT_TRUE(main.isEnabled());

  // The window after the Read, to be looked at; every caption fits its control.
  ExpectTextsFit(main);
  const QString shot = QStringLiteral(KESTREL_SNAPSHOT_DIR "/main-%1-%2-read.png")
                           .arg(code >= 20 ? "avr" : "pic")
                           .arg(code);
  EXPECT_TRUE(main.grab().save(shot, "PNG")) << shot.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cards, DeviceActions,
    ::testing::Values(CardRow{10, {}}, CardRow{22, {"Contents of controller will be lost\r\r"}}));

}  // namespace
}  // namespace kestrel::test
