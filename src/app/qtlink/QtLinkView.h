#pragma once

#include <functional>
#include <vector>

#include "link/ILinkView.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;

namespace kestrel {

// The main window's and the settings dialog's controls as the link sees them.
// The composition root hands in the widgets; the lamp and Fast Open are
// reached through functions so this class needs no window header.
struct LinkWidgets {
  std::function<bool()> lampActive;         // Led1.Active
  std::function<void(bool)> setLampActive;  // Led1.Active :=
  QAbstractButton* ButConnect = nullptr;    // checkable: Down is the checked state
  std::vector<QAction*> deviceActions;      // ActRead, ActProg, ActErase, ActVerify, ActBlankChk
  QComboBox* cbComPort = nullptr;
  QAbstractButton* cbLoadAtCon = nullptr;
  QLabel* QvPane = nullptr;
  std::function<void()> fastOpen;  // Main.FastOpenExecute
};

class QtLinkView : public ILinkView {
 public:
  explicit QtLinkView(LinkWidgets widgets);

  bool LampActive() const override;
  void SetLampActive(bool on) override;
  void SetConnectDown(bool down) override;
  void SetDeviceActionsEnabled(bool on) override;
  void SetPortListEnabled(bool on) override;
  std::string SelectedPortName() const override;
  void SetQvPane(const std::string& text) override;
  bool LoadAtConnect() const override;
  void FastOpen() override;

 private:
  LinkWidgets w_;
  bool lamp_ = false;  // used when no lamp is wired
};

}  // namespace kestrel
