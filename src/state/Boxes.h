#pragma once

#include <string>

namespace kestrel {

// The check boxes that hold live settings: the seven option boxes of the
// settings dialog, the four Enable boxes and the three AVR boxes of the main
// window. The core reads them whenever it needs a setting.
enum class Box {
  cbConAtStart,
  cbLoadAtCon,
  cbSoundReady,
  cbVerify,
  cbAlwaysErase,
  cbSmartAuto,
  cbWarnEnable,
  cbProgMem,
  cbDataMem,
  cbConfig,
  cbEepMem,
  cbLockBit1,
  cbLockBit2,
  cbAvrFuse,
};

class IBoxes {
 public:
  virtual ~IBoxes() = default;
  virtual bool Checked(Box box) const = 0;
  virtual void SetChecked(Box box, bool checked) = 0;
  virtual bool Enabled(Box box) const = 0;
  virtual void SetEnabled(Box box, bool enabled) = 0;
  virtual bool Visible(Box box) const = 0;
  virtual void SetVisible(Box box, bool visible) = 0;
  virtual void SetCaption(Box box, const std::string& caption) = 0;
  virtual std::string Caption(Box box) const = 0;
};

}  // namespace kestrel
