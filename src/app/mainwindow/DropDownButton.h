#pragma once

#include <QToolButton>

class QMenu;

namespace kestrel {

// A tool button with a drop-down arrow in its right-hand 15 pixels. A press
// on the arrow raises DropDown (so the menu can be filled first) and then
// drops the menu below the button; a click elsewhere runs the action.
class DropDownButton : public QToolButton {
  Q_OBJECT

 public:
  static constexpr int ArrowWidth = 15;

  explicit DropDownButton(QWidget* parent = nullptr);

  void SetDropMenu(QMenu* menu) { dropMenu_ = menu; }
  QMenu* DropMenu() const { return dropMenu_; }

 signals:
  void DropDown();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QMenu* dropMenu_ = nullptr;
};

}  // namespace kestrel
