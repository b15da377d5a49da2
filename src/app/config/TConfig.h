#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kestrel {

// The settings dialog. Its check boxes are the live settings: whatever the
// user changes here is in force at once, so the dialog has no Cancel.
class TConfig : public QDialog {
  Q_OBJECT

 public:
  explicit TConfig(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* Label1;
  QComboBox* cbComPort;
  QCheckBox* cbConAtStart;
  QCheckBox* cbLoadAtCon;
  QCheckBox* cbSoundReady;
  QCheckBox* cbVerify;
  QCheckBox* cbAlwaysErase;
  QCheckBox* cbSmartAuto;
  QCheckBox* cbWarnEnable;
  QFrame* Panel2;
  QPushButton* ButOk;
};

}  // namespace kestrel
