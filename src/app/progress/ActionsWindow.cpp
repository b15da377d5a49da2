#include "progress/ActionsWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "qtplatform/QtTimer.h"

namespace kestrel {

namespace {

// Maroon bar and bold maroon text; where the bar has passed under the text it
// is drawn in the background colour, so the percentage stays readable.
class MaroonBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const QColor maroon(0x80, 0x00, 0x00);
    QPainter p(this);
    const QRect r = rect();
    const QColor base = palette().color(QPalette::Base);
    p.fillRect(r, base);
    const qint64 span = static_cast<qint64>(maximum()) - minimum();
    const int w =
        span > 0 ? static_cast<int>(static_cast<qint64>(value() - minimum()) * r.width() / span)
                 : 0;
    const QRect done(r.left(), r.top(), w, r.height());
    p.fillRect(done, maroon);
    if (!isTextVisible()) return;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setClipRect(r.adjusted(w, 0, 0, 0));
    p.setPen(maroon);
    p.drawText(r, Qt::AlignCenter, text());
    p.setClipRect(done);
    p.setPen(base);
    p.drawText(r, Qt::AlignCenter, text());
  }
};

}  // namespace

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

  ProgBar = new MaroonBar(Panel2);
  ProgBar->setObjectName(QStringLiteral("ProgBar"));
  ProgBar->setGeometry(8, 26, 201, 20);
  ProgBar->setRange(0, 100);
  ProgBar->setValue(0);
  ProgBar->setAlignment(Qt::AlignCenter);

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
