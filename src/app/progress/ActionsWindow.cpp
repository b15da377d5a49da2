#include "progress/ActionsWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "qtplatform/QtTimer.h"

namespace kestrel {

ActionsWindow::ActionsWindow(QWidget* main)
    : QDialog(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(main) {
  setObjectName(QStringLiteral("Actions"));
  setWindowTitle(QStringLiteral("Actions"));
  setFixedSize(218, 92);

  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setGeometry(0, 0, 217, 54);

  Lab1 = new QLabel(QStringLiteral("INSERT CARD"), Panel2);
  Lab1->setObjectName(QStringLiteral("Lab1"));
  Lab1->setGeometry(8, 6, 201, 16);
  Lab1->setAlignment(Qt::AlignCenter);
  QFont bold = Lab1->font();
  bold.setBold(true);
  bold.setPointSize(11);
  Lab1->setFont(bold);

  ProgBar = new QProgressBar(Panel2);
  ProgBar->setObjectName(QStringLiteral("ProgBar"));
  ProgBar->setGeometry(8, 26, 201, 20);
  ProgBar->setRange(0, 100);
  ProgBar->setValue(0);
  ProgBar->setAlignment(Qt::AlignCenter);
  ProgBar->setStyleSheet(
      QStringLiteral("QProgressBar { border: none; color: maroon; font-weight: bold; }"
                     "QProgressBar::chunk { background-color: maroon; }"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(0, 56, 217, 36);

  ButCancel = new QPushButton(QStringLiteral("Abort"), Panel1);
  ButCancel->setObjectName(QStringLiteral("ButCancel"));
  ButCancel->setGeometry(69, 7, 78, 23);

  Timer1 = new QtTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
}

void ActionsWindow::reject() {
  if (ButCancel->isEnabled()) emit CancelAsked();
}

void ActionsWindow::closeEvent(QCloseEvent* event) {
  // The core ends the showing (EndModal, Hide); a close from outside only asks.
  event->ignore();
  if (ButCancel->isEnabled()) emit CancelAsked();
}

}  // namespace kestrel
