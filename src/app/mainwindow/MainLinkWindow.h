#pragma once

#include "link/ILinkView.h"

namespace kestrel {

class TConfig;
class TMain;

// The main window and the settings dialog as the link mirrors its state: the
// lamp, the connect button, the five device actions, the identity pane, the
// port list and "Load last files after connect".
class MainLinkWindow : public ILinkView {
 public:
  MainLinkWindow(TMain& main, TConfig& config) : main_(main), config_(config) {}

  bool LampActive() const override;
  void SetLampActive(bool on) override;
  void SetConnectDown(bool down) override;
  void SetDeviceActionsEnabled(bool on) override;
  void SetPortListEnabled(bool on) override;
  std::string SelectedPortName() const override;
  void SetQvPane(const std::string& text) override;
  bool LoadAtConnect() const override;
  // Runs through the FastOpen action, whose handler the open commands own.
  void FastOpen() override;

 private:
  TMain& main_;
  TConfig& config_;
};

}  // namespace kestrel
