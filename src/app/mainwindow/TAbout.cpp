#include "mainwindow/TAbout.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "Version.h"
#include "mainwindow/Glyphs.h"
#include "mainwindow/WindowFonts.h"

namespace kestrel {

namespace {

// A gradient fill in a fixed number of bands, top to bottom.
class GradientFill : public QWidget {
 public:
  GradientFill(QColor from, QColor to, int steps, QWidget* parent)
      : QWidget(parent), from_(from), to_(to), steps_(steps) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter p(this);
    const int h = height();
    // Each pixel row takes the colour of the band it falls in; with more
    // bands than rows the first and the last band still reach the edges.
    for (int y = 0; y < h; ++y) {
      const int band = h > 1 ? y * (steps_ - 1) / (h - 1) : 0;
      const double t = steps_ > 1 ? static_cast<double>(band) / (steps_ - 1) : 0.0;
      const QColor c(static_cast<int>(from_.red() + (to_.red() - from_.red()) * t),
                     static_cast<int>(from_.green() + (to_.green() - from_.green()) * t),
                     static_cast<int>(from_.blue() + (to_.blue() - from_.blue()) * t));
      p.fillRect(0, y, width(), 1, c);
    }
  }

 private:
  QColor from_;
  QColor to_;
  int steps_;
};

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  const QColor& color, int points) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QFont f = FormFont();
  f.setPointSize(points);
  f.setBold(true);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

}  // namespace

TAbout::TAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("About"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Info..."));
  setFont(FormFont());
  setFixedSize(288, 218);

  LMDFill1 = new GradientFill(BgrColor(0x004D61EA), BgrColor(0x0048FDF9), 236, this);
  LMDFill1->setObjectName(QStringLiteral("LMDFill1"));
  LMDFill1->setGeometry(0, 0, 288, 218);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(16, 8, 32, 32);
  Image1->setPixmap(MakeGlyph(Glyph::App).pixmap(32, 32));
  Image1->setScaledContents(true);

  VersLabel = new QLabel(QStringLiteral("%1 %2").arg(QString::fromLatin1(version::ProductName),
                                                     QString::fromLatin1(version::ProductVersion)),
                         this);
  VersLabel->setObjectName(QStringLiteral("VersLabel"));
  VersLabel->setGeometry(64, 8, 185, 25);
  {
    QFont f = ArialFont(14);
    f.setBold(true);
    VersLabel->setFont(f);
    QPalette pal = VersLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
    VersLabel->setPalette(pal);
  }

  LMDSimpleLabel1 =
      TextLabel(this, "LMDSimpleLabel1",
                QStringLiteral("Card programming software for the\nQuorvalis serial programmers\n"
                               "(QV2000 and compatible models)"),
                QRect(8, 40, 273, 81), Qt::black, 9);
  LMDSimpleLabel3 = TextLabel(this, "LMDSimpleLabel3",
                              QStringLiteral("For HELP please read the included\nREADME.TXT"),
                              QRect(7, 120, 273, 41), QColor(0, 128, 128), 9);
  LMDSimpleLabel2 =
      TextLabel(this, "LMDSimpleLabel2", QStringLiteral("Written by the Kestrel developers"),
                QRect(8, 162, 273, 18), Qt::black, 8);

  ButClose = new QPushButton(QStringLiteral("OK"), this);
  ButClose->setObjectName(QStringLiteral("ButClose"));
  ButClose->setGeometry(16, 184, 257, 25);
  ButClose->setDefault(true);
  connect(ButClose, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kestrel
