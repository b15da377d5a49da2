#pragma once

#include <QPointer>
#include <map>

#include "state/Boxes.h"

class QCheckBox;

namespace kestrel {

class TConfig;

// The live settings boxes as the core sees them: the settings dialog's seven
// options and the main window's Enable and AVR boxes, each bound by name.
class QtBoxes : public IBoxes {
 public:
  void Bind(Box box, QCheckBox* widget);
  // Binds the seven option boxes of the dialog.
  void Bind(TConfig& config);

  bool Checked(Box box) const override;
  void SetChecked(Box box, bool checked) override;
  bool Enabled(Box box) const override;
  void SetEnabled(Box box, bool enabled) override;
  // A box's own visibility, as designed, whether or not its window shows.
  bool Visible(Box box) const override;
  void SetVisible(Box box, bool visible) override;
  void SetCaption(Box box, const std::string& caption) override;
  std::string Caption(Box box) const override;

 private:
  QCheckBox* Widget(Box box) const;
  std::map<Box, QPointer<QCheckBox>> boxes_;
};

}  // namespace kestrel
