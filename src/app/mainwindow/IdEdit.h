#pragma once

#include <QLineEdit>
#include <functional>

namespace kestrel {

// An ID-word edit: at most 4 characters, letters turned to upper case as they
// are typed. KeyFilter sees every typed character first (backspace included)
// and may replace it by 0 to discard it; keys that type no character (Delete
// among them) edit unfiltered. Exited fires when the edit loses the focus.
class IdEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit IdEdit(QWidget* parent = nullptr);

  std::function<void(char32_t&)> KeyFilter;

 signals:
  void Exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kestrel
