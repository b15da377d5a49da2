#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kestrel {

// The info window: title, supported programmers, credits and a help line.
class TAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TAbout(QWidget* parent = nullptr);

  QWidget* LMDFill1;
  QLabel* Image1;
  QLabel* VersLabel;
  QLabel* LMDSimpleLabel1;
  QLabel* LMDSimpleLabel2;
  QLabel* LMDSimpleLabel3;
  QPushButton* ButClose;
};

}  // namespace kestrel
