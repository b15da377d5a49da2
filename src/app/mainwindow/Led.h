#pragma once

#include <QColor>
#include <QWidget>

namespace kestrel {

// The connection lamp: a round light, red when lit and maroon when dark.
class Led : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool lit READ Lit WRITE SetLit NOTIFY LitChanged)

 public:
  explicit Led(QWidget* parent = nullptr);

  bool Lit() const { return lit_; }
  void SetLit(bool lit);
  QColor CurrentColor() const;

 signals:
  void LitChanged(bool lit);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool lit_ = false;
};

}  // namespace kestrel
