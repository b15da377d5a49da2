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

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* cbComPort = nullptr;
  QCheckBox* cbConAtStart = nullptr;
  QCheckBox* cbLoadAtCon = nullptr;
  QCheckBox* cbSoundReady = nullptr;
  QCheckBox* cbVerify = nullptr;
  QCheckBox* cbAlwaysErase = nullptr;
  QCheckBox* cbSmartAuto = nullptr;
  QCheckBox* cbWarnEnable = nullptr;
  QFrame* Panel2 = nullptr;
  QPushButton* ButOk = nullptr;
};

}  // namespace kestrel
