#pragma once

#include <QGroupBox>

namespace kestrel {

// A group box drawn the classic way: an etched frame whose top line runs
// through the middle of the title. The controls inside are placed for that
// frame, so they must not depend on a style that puts the title above it.
class GroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit GroupBox(const QString& title, QWidget* parent = nullptr);

  // Top edge of the frame, in the box's coordinates.
  int FrameTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrel
