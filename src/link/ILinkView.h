#pragma once

#include <string>

namespace kestrel {

// The window state the link mirrors: the main window's lamp, connect button,
// five device actions and identity pane, and the settings dialog's port list
// and "Load last files after connect".
class ILinkView {
 public:
  virtual ~ILinkView() = default;

  virtual bool LampActive() const = 0;  // Led1
  virtual void SetLampActive(bool on) = 0;
  virtual void SetConnectDown(bool down) = 0;           // ButConnect
  virtual void SetDeviceActionsEnabled(bool on) = 0;    // ActRead, ActProg, ActErase, ...
  virtual void SetPortListEnabled(bool on) = 0;         // cbComPort
  virtual std::string SelectedPortName() const = 0;     // empty when none is selected
  virtual void SetQvPane(const std::string& text) = 0;  // QvPane
  virtual bool LoadAtConnect() const = 0;               // cbLoadAtCon
  virtual void FastOpen() = 0;                          // the main window's Fast Open
};

}  // namespace kestrel
