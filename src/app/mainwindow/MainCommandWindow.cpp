#include "mainwindow/MainCommandWindow.h"

#include <QAction>
#include <QMenu>

#include "mainwindow/TMain.h"

namespace kestrel {

std::string MainCommandWindow::ActionCaption(ActionId action) const {
  return main_.Action(action)->text().toStdString();
}

void MainCommandWindow::SetFillCaptions(const std::string& fillFF, const std::string& fill00) {
  main_.FillFF->setText(QString::fromStdString(fillFF));
  main_.Fill00->setText(QString::fromStdString(fill00));
}

void MainCommandWindow::SetRecentMenu(const std::vector<TRecentMenuItem>& items) {
  QMenu* menu = main_.PopFiles;
  menu->clear();
  for (const TRecentMenuItem& item : items) {
    const QString caption = QString::fromStdString(item.Caption);
    // The leading "&" makes the entry number the access key; an "&" in the
    // file name is shown as it is. The click hands on the caption as built,
    // which no desktop's access-key rewriting reaches.
    QString shown = caption;
    if (shown.size() > 3) shown = shown.left(3) + shown.mid(3).replace('&', QStringLiteral("&&"));
    QAction* action = menu->addAction(shown);
    action->setProperty("Tag", item.Tag);
    TMain* main = &main_;
    QObject::connect(action, &QAction::triggered, main,
                     [main, caption] { emit main->RecentChosen(caption); });
  }
}

}  // namespace kestrel
