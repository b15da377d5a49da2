// The status panes and the message box as the user reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>

#include "GuiApp.h"
#include "mainwindow/TMain.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/StatusPane.h"

namespace kestrel {
namespace {

TEST(StatusPanes, ALongTextKeepsItsStartAndShowsWhollyAsTooltip) {
  test::GuiApp();
  TMain main;
  const QString identity = QStringLiteral("QV2000 * Firmware 3.14 build 2024 *  Serial: 123456789");
  const QString port = QStringLiteral("/dev/pts/17");
  struct Case {
    StatusPane* pane;
    QString text;
  };
  for (const Case& c : {Case{main.QvPane, identity}, Case{main.ComPane, port},
                        Case{main.DevPane, QStringLiteral("AVR")}}) {
    SCOPED_TRACE(c.pane->objectName().toStdString());
    c.pane->setText(c.text);
    EXPECT_EQ(c.pane->text(), c.text);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), c.pane->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(c.pane, &help);
    EXPECT_EQ(QToolTip::text(), c.text);
    const QString shown = c.pane->ShownText();
    if (c.pane->fontMetrics().horizontalAdvance(c.text) <= c.pane->contentsRect().width()) {
      EXPECT_EQ(shown, c.text);
    } else {
      ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
      EXPECT_TRUE(c.text.startsWith(shown.chopped(1))) << shown.toStdString();
    }
  }
  // The port pane is too narrow for a pseudo-terminal's path.
  EXPECT_NE(main.ComPane->ShownText(), port);
}

TEST(QtDialogs, TheMessageIsPlainText) {
  test::GuiApp();
  Qt::TextFormat format = Qt::AutoText;
  QString text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    format = box->textFormat();
    text = box->text();
    box->accept();
  });
  QtDialogs dialogs;
  dialogs.MessageBox("Error", "Cannot open <b>x.hex\rSecond line", MsgType::mtError, mbOK);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(text, QStringLiteral("Cannot open <b>x.hex\nSecond line"));
}

}  // namespace
}  // namespace kestrel
