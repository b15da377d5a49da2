#include "config/QtBoxes.h"

#include <QCheckBox>

#include "config/TConfig.h"

namespace kestrel {

void QtBoxes::Bind(TConfig& config) {
  Bind(Box::cbConAtStart, config.cbConAtStart);
  Bind(Box::cbLoadAtCon, config.cbLoadAtCon);
  Bind(Box::cbSoundReady, config.cbSoundReady);
  Bind(Box::cbVerify, config.cbVerify);
  Bind(Box::cbAlwaysErase, config.cbAlwaysErase);
  Bind(Box::cbSmartAuto, config.cbSmartAuto);
  Bind(Box::cbWarnEnable, config.cbWarnEnable);
}

void QtBoxes::Bind(Box box, QCheckBox* widget) { boxes_[box] = widget; }

// A box not bound (or already gone at shut-down) reads as unchecked and
// ignores writes, so the core never reaches a missing widget.
QCheckBox* QtBoxes::Widget(Box box) const {
  const auto it = boxes_.find(box);
  return it == boxes_.end() ? nullptr : it->second.data();
}

bool QtBoxes::Checked(Box box) const {
  const QCheckBox* w = Widget(box);
  return w != nullptr && w->isChecked();
}

void QtBoxes::SetChecked(Box box, bool checked) {
  if (QCheckBox* w = Widget(box)) w->setChecked(checked);
}

bool QtBoxes::Enabled(Box box) const {
  const QCheckBox* w = Widget(box);
  return w != nullptr && w->isEnabled();
}

void QtBoxes::SetEnabled(Box box, bool enabled) {
  if (QCheckBox* w = Widget(box)) w->setEnabled(enabled);
}

bool QtBoxes::Visible(Box box) const {
  const QCheckBox* w = Widget(box);
  return w != nullptr && !w->isHidden();
}

void QtBoxes::SetVisible(Box box, bool visible) {
  if (QCheckBox* w = Widget(box)) w->setVisible(visible);
}

void QtBoxes::SetCaption(Box box, const std::string& caption) {
  if (QCheckBox* w = Widget(box)) w->setText(QString::fromStdString(caption));
}

std::string QtBoxes::Caption(Box box) const {
  const QCheckBox* w = Widget(box);
  return w == nullptr ? std::string() : w->text().toStdString();
}

}  // namespace kestrel
