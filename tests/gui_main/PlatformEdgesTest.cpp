// The whole program where the platform meets the user: Qt's own file dialogs,
// the key texts X11 gives the ID edits, markup in file names, and commands
// given while a HEX load lets window messages run.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "CommandsRig.h"
#include "DialogUser.h"
#include "devices/TDevices.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/TMain.h"
#include "state/MainState.h"
#include "workbench/MainCommands.h"

namespace kestrel::test {
namespace {

QAction* DeviceItem(const TMain& main, int code) {
  for (QAction* a : main.DeviceItems()) {
    if (!a->isSeparator() && TMain::Tag(a) == code) return a;
  }
  return nullptr;
}

std::string ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

class PlatformEdgesTest : public CommandsTest {};

// Save under "Binary Files" with a bare name writes the name plus ".bin" as
// binary, and asks about no ".hex" file; Open under "Binary Files" keeps that
// index for the slot, in the settings too.
TEST_F(PlatformEdgesTest, TheFileTypePickedInQtsDialogsDecidesTheFileWritten) {
  realFileDialogs_ = true;
  StartOn(10);
  TMain& main = app_->Main();
  app_->Devices().ProgBuf[0] = 0x1234;
  const std::string hex = WriteFile("eep2.hex", "old");
  DialogUser user;
  user.steps.push_back({1, QString::fromStdString(Path("eep2"))});
  main.ActSave1->trigger();
  ASSERT_EQ(user.seen.size(), 1u);
  EXPECT_TRUE(user.questions.empty());
  EXPECT_EQ(ReadAll(hex), "old");
  const std::string bin = ReadAll(Path("eep2.bin"));
  ASSERT_GE(bin.size(), 2u);
  EXPECT_EQ(bin.substr(0, 2), std::string("\x34\x12"));
  EXPECT_EQ(main.State.LastFile[1], Path("eep2"));
  EXPECT_TRUE(dialogs_.Boxes.empty());

  // The next save starts on the type picked.
  user.steps.push_back({1, QString::fromStdString(Path("eep3"))});
  main.ActSave1->trigger();
  ASSERT_EQ(user.seen.size(), 2u);
  EXPECT_EQ(user.seen.back().shownType, 1);

  const std::string data = WriteFile("e.bin", std::string(16, '\x5A'));
  main.State.OpenFile[2] = data;  // the dialog starts in its folder
  user.steps.push_back({1, QString::fromStdString(data)});
  main.ActOpen2->trigger();
  ASSERT_EQ(user.seen.size(), 3u);
  EXPECT_EQ(user.seen.back().shownType, 0);
  EXPECT_EQ(main.State.OpenFilter[2], 2);
  EXPECT_EQ(app_->Devices().EepBuf[0], 0x5A);
  main.close();
  QCoreApplication::processEvents();
  EXPECT_NE(ReadIni().find("Open2Filter=2\r\n"), std::string::npos) << ReadIni();
  EXPECT_TRUE(user.steps.empty());
}

// A key press as X11 delivers it to the focused edit: key, modifiers, text.
void Press(QWidget* edit, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(edit, &release);
}

TEST_F(PlatformEdgesTest, IdEditsTakeTheKeyTextsX11SendsAsTheFilterSays) {
  StartOn(10);
  TMain& main = app_->Main();
  struct Case {
    const char* what;
    const char* start;
    int cursor;
    int selected;  // characters selected from the cursor on
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    const char* shown;
  };
  const QString nonBmp = QString::fromUcs4(U"\U0001D7D8");  // a double-struck zero
  const Case cases[] = {
      {"Delete", "3FFF", 0, 0, Qt::Key_Delete, Qt::NoModifier, "\x7f", "FFF"},
      {"Delete on the keypad", "3FFF", 1, 0, Qt::Key_Delete, Qt::KeypadModifier, "\x7f", "3FF"},
      {"Delete of a selection", "3FFF", 0, 4, Qt::Key_Delete, Qt::NoModifier, "\x7f", ""},
      {"Shift+Delete cuts", "3FFF", 0, 2, Qt::Key_Delete, Qt::ShiftModifier, "\x7f", "FF"},
      {"Backspace", "3FFF", 4, 0, Qt::Key_Backspace, Qt::NoModifier, "\b", "3FF"},
      {"Shift+Insert pastes", "3F", 2, 0, Qt::Key_Insert, Qt::ShiftModifier, "", "3FAB"},
      // Ctrl+V types the control character 22, which the filter discards.
      {"Ctrl+V", "3F", 2, 0, Qt::Key_V, Qt::ControlModifier, "\x16", "3F"},
      {"a letter", "3F", 2, 0, Qt::Key_A, Qt::NoModifier, "a", "3FA"},
      {"a non-hex letter", "3F", 2, 0, Qt::Key_G, Qt::NoModifier, "g", "3F"},
      {"a blank", "3F", 2, 0, Qt::Key_Space, Qt::NoModifier, " ", "3F"},
      {"an accented letter", "3F", 2, 0, Qt::Key_Eacute, Qt::NoModifier, "\u00e9", "3F"},
      {"beyond the BMP", "3F", 2, 0, Qt::Key_unknown, Qt::NoModifier, nonBmp, "3F"},
      {"Escape", "3F", 2, 0, Qt::Key_Escape, Qt::NoModifier, "\x1b", "3F"},
  };
  for (IdEdit* edit : {main.eCfg0, main.dId3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
      edit->setText(QString::fromLatin1(c.start));
      edit->setCursorPosition(c.cursor);
      if (c.selected > 0) edit->setSelection(c.cursor, c.selected);
      Press(edit, c.key, c.mods, c.text);
      EXPECT_EQ(edit->text().toStdString(), c.shown);
      if (c.key == Qt::Key_Delete && (c.mods & Qt::ShiftModifier)) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3F"));
      }
    }
  }

  // As a user: Home, Delete, then on to the next edit.
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  main.eCfg0->setText(QStringLiteral("3FFF"));
  main.eCfg0->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.eCfg0->hasFocus(); }, 2000));
  Press(main.eCfg0, Qt::Key_Home, Qt::NoModifier, {});
  Press(main.eCfg0, Qt::Key_Delete, Qt::NoModifier, "\x7f");
  QTest::keyClick(main.eCfg0, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(app_->Devices().CfgIds.at(0), 0x0FFF);
  EXPECT_EQ(main.eCfg0->text(), "0FFF");
}

TEST_F(PlatformEdgesTest, FileNameLabelsShowTheNameAsText) {
  StartOn(22);
  TMain& main = app_->Main();
  const std::string name = WriteFile("<b>z.bin", std::string(4, '\x11'));
  for (int slot = 1; slot <= 3; ++slot) {
    files_.Choose(name, 2);
    app_->Commands().ActOpenClick(slot);
  }
  for (QLabel* label : {main.LabFnProgMem, main.LabFnDataMem, main.LabFnEepMem}) {
    SCOPED_TRACE(label->objectName().toStdString());
    ASSERT_TRUE(label->text().contains(QStringLiteral("<b>z.bin"))) << label->text().toStdString();
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Read as markup the tag would vanish and the text shrink.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
  EXPECT_TRUE(dialogs_.Boxes.empty());
}

// The Devices menu, Exit and Configuration given while a HEX file loads are
// ignored, as Open and Save are; once the load has ended they work again.
TEST_F(PlatformEdgesTest, CommandsThatWouldChangeTheCardOrEndTheProgramWaitForALoad) {
  StartOn(10);
  TMain& main = app_->Main();
  DialogUser user;  // closes any dialog that opens
  const std::string hex = WriteFile("p.hex", ":020000003412B8\r\n:00000001FF\r\n");
  bool busy = false;
  QTimer::singleShot(0, &main, [&] {
    busy = app_->Commands().Busy();
    DeviceItem(main, 22)->trigger();
    main.ActExit->trigger();
    main.ActConfig->trigger();
    main.BtnUtilities->click();
  });
  files_.Choose(hex, 1);
  main.ActOpen1->trigger();

  EXPECT_TRUE(busy) << "the commands ran outside the load";
  EXPECT_EQ(main.State.Device, 10);
  EXPECT_TRUE(DeviceItem(main, 10)->isChecked());
  EXPECT_FALSE(DeviceItem(main, 22)->isChecked());
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(user.others.empty());
  EXPECT_EQ(app_->Devices().ProgBuf[0], 0x1234);
  EXPECT_EQ(main.State.RecentFiles[1][1], hex);

  main.ActConfig->trigger();
  EXPECT_EQ(user.others, std::vector<std::string>{"Config"});
  DeviceItem(main, 22)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(main.State.Device, 22);
  main.ActExit->trigger();
  EXPECT_FALSE(main.isVisible());
  EXPECT_NE(ReadIni().find("[DEV_10]"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::test
