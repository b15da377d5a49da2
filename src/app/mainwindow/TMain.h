#pragma once

#include <QMainWindow>
#include <array>
#include <utility>

#include "devices/IDeviceWindow.h"
#include "qtplatform/StatusPane.h"
#include "state/Boxes.h"
#include "state/MainState.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolButton;

namespace kestrel {

class DropDownButton;
class HexGrid;
class IdEdit;
class Led;

// The main window. Every control is a public member under its object name;
// Tags are stored as the dynamic property "Tag" (an int) on actions, grids,
// ID edits, fill items and Devices menu items. The window holds no command
// logic: the composition root connects the signals to the handlers.
class TMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMain(QWidget* parent = nullptr);
  ~TMain() override;

  // Tag of an object (0 when it has none).
  static int Tag(const QObject* object);

  // Devices menu rows; removed rows are destroyed once the running event
  // handler has returned, so a row may be cleared from its own click.
  void ClearDeviceItems();
  QAction* AddDeviceItem(const QString& name, const QString& caption, int tag, bool checked,
                         bool enabled);
  QList<QAction*> DeviceItems() const;
  // Checks the row of this code again, after a click that was not taken.
  void CheckDeviceItem(int code);

  // The action the core names by id.
  QAction* Action(ActionId action) const;

  // The Enable and AVR boxes under the names the core reads them by.
  std::array<std::pair<Box, QCheckBox*>, 7> NamedBoxes() const;

  // Fields the core reads and writes.
  MainState State;

  // Tool bars.
  QFrame* RzToolbar1;
  QToolButton* BtnExit;
  QToolButton* BtnUtilities;
  QToolButton* ButConnect;
  Led* Led1;
  DropDownButton* BtnOpen1;
  QToolButton* BtnSave1;
  DropDownButton* BtnOpen2;
  QToolButton* BtnSave2;
  DropDownButton* BtnOpen3;
  QToolButton* BtnSave3;
  QFrame* RzToolbar2;
  QToolButton* ButRead;
  QToolButton* ButErase;
  QToolButton* ButBlank;
  QToolButton* ButVerify;
  QToolButton* ButProg;

  // Work panel and memory pages.
  QFrame* Panel1;
  QTabWidget* PageCtl;
  QWidget* Pg1;
  QWidget* Pg2;
  QWidget* PageDebug;
  QLabel* LabProgMem;
  QLabel* ProgLabel;
  QLabel* LabFnProgMem;
  HexGrid* pGrid;
  QLabel* LabDataMem;
  QLabel* DataLabel;
  QLabel* LabFnDataMem;
  HexGrid* dGrid;
  QLabel* LabEepMem;
  QLabel* Label1;
  QLabel* LabFnEepMem;
  HexGrid* eGrid;
  QPlainTextEdit* Memo1;

  // Configuration tabs.
  QTabWidget* CfgCtrl;
  QWidget* CfgPic;
  QComboBox* cbPOsc;
  QCheckBox* cbPWdt;
  QCheckBox* cbPpwrte;
  QCheckBox* cbPcp;
  IdEdit* eCfg0;
  IdEdit* eCfg1;
  IdEdit* eCfg2;
  IdEdit* eCfg3;
  QWidget* CfgAvr;
  QCheckBox* cbLockBit1;
  QCheckBox* cbLockBit2;
  QCheckBox* cbAvrFuse;
  QWidget* CfgDs9;
  QComboBox* cbFosc;
  QComboBox* cbCp;
  QCheckBox* cbWdte;
  QCheckBox* cbPwrte;
  QCheckBox* cbBoden;
  QCheckBox* cbLvp;
  QCheckBox* cbCpd;
  QCheckBox* cbWrt;
  IdEdit* dId0;
  IdEdit* dId1;
  IdEdit* dId2;
  IdEdit* dId3;

  // Group "Enable".
  QFrame* CfgPanel;
  QGroupBox* GroupBox1;
  QCheckBox* cbProgMem;
  QCheckBox* cbDataMem;
  QCheckBox* cbConfig;
  QCheckBox* cbEepMem;

  // Status bar.
  QFrame* RzStatusBar1;
  StatusPane* QvPane;
  StatusPane* DevPane;
  StatusPane* ComPane;

  // Actions.
  QAction* ActExit;
  QAction* ActOpen1;
  QAction* ActOpen2;
  QAction* ActOpen3;
  QAction* FastOpen;
  QAction* ActSave1;
  QAction* ActSave2;
  QAction* ActSave3;
  QAction* ActConfig;
  QAction* ActRead;
  QAction* ActErase;
  QAction* ActBlankChk;
  QAction* ActVerify;
  QAction* ActProg;

  // Main menu; items bound to an action follow it and trigger it.
  QMenu* MnuFile;
  QAction* MnuFileOpen1;
  QAction* MnuFileOpen2;
  QAction* MnuFileOpen3;
  QAction* QuickLoad1;
  QAction* MnuFileSave1;
  QAction* MnuFileSave2;
  QAction* MnuFileSave3;
  QAction* Configuration1;
  QAction* Exit1;
  QMenu* MnuDevices;
  QMenu* MnuAction;
  QAction* Read1;
  QAction* Program1;
  QAction* Erase1;
  QAction* BlankCheck1;
  QAction* Verify1;
  QMenu* MnuHelp;
  QAction* Info1;

  // Popup menus.
  QMenu* PopFill;
  QAction* FillFF;
  QAction* Fill00;
  QMenu* PopFiles;

  // Start-up timer: 100 ms, stopped until the window has been shown.
  QTimer* Timer1;

 signals:
  // Every show of the window, and its close (after the close was accepted).
  void Shown();
  void Closed();
  // Every key pressed while the window is active, before the focused control
  // sees it; the key is not consumed.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // A Devices menu row was clicked; code is the row's Tag.
  void DeviceChosen(int code);
  // A PopFiles item was clicked; caption is the item's caption as built.
  void RecentChosen(const QString& caption);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBars(QWidget* client);
  void BuildPages();
  void BuildConfigTabs();
  void BuildEnablePanel();
  void BuildStatusBar(QWidget* client);

  bool centred_ = false;
  QActionGroup* deviceGroup_;
};

}  // namespace kestrel
