#pragma once

#include <QLabel>

namespace kestrel {

// A status-bar pane of fixed width. A text too long for it is cut at its end,
// so its start stays readable, and the whole text shows as the pane's tooltip.
class StatusPane : public QLabel {
  Q_OBJECT

 public:
  explicit StatusPane(QWidget* parent = nullptr) : QLabel(parent) {}

  // The text as the pane draws it.
  QString ShownText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrel
