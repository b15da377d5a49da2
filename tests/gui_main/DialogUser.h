#pragma once

// Plays the user in the modal dialogs that open while it lives: in Qt's own
// file dialog it picks a file type from the list with the keyboard, types a
// name and presses the accept button (or cancels); a message box it answers
// No; any other dialog it closes. What each dialog showed is kept.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <string>
#include <vector>

namespace kestrel::test {

class DialogUser {
 public:
  struct Step {
    int type = 0;  // row of the file-type list
    QString name;  // typed into the name field
    bool accept = true;
  };
  struct Seen {
    QString title;
    QStringList types;
    int shownType = -1;
    QString directory;
    QString name;
  };

  DialogUser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

  std::deque<Step> steps;
  std::vector<Seen> seen;
  std::vector<QString> questions;
  std::vector<std::string> others;

 private:
  void Poll() {
    // Waiting for the dialog runs the timer again.
    if (busy_) return;
    busy_ = true;
    Handle();
    busy_ = false;
  }

  void Handle() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions.push_back(box->text());
      box->done(QMessageBox::No);
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      others.push_back(modal->objectName().toStdString());
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      return;
    }
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (types == nullptr || name == nullptr || buttons == nullptr) {
      ADD_FAILURE() << "not Qt's own file dialog";
      dialog->reject();
      return;
    }
    Seen s{dialog->windowTitle(),
           {},
           types->currentIndex(),
           dialog->directory().absolutePath(),
           name->text()};
    for (int i = 0; i < types->count(); ++i) s.types << types->itemText(i);
    seen.push_back(s);
    if (steps.empty()) {
      ADD_FAILURE() << "a file dialog nobody expected: " << s.title.toStdString();
      dialog->reject();
      return;
    }
    const Step step = steps.front();
    steps.pop_front();
    if (!step.accept) {
      dialog->reject();
      return;
    }
    // Arrow keys, as a user walks the closed list.
    for (int n = 0; n < types->count() && types->currentIndex() < step.type; ++n)
      QTest::keyClick(types, Qt::Key_Down);
    for (int n = 0; n < types->count() && types->currentIndex() > step.type; ++n)
      QTest::keyClick(types, Qt::Key_Up);
    EXPECT_EQ(types->currentIndex(), step.type);
    const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
    // A user names a file once the listing shows it.
    if (auto* files = dialog->findChild<QFileSystemModel*>(); files != nullptr && !save) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return files->index(step.name).isValid(); }, 5000))
          << "the listing never shows " << step.name.toStdString();
    }
    name->setText(step.name);
    QPushButton* ok = buttons->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    if (ok == nullptr) {
      ADD_FAILURE() << "no accept button";
      dialog->reject();
      return;
    }
    // The button takes an existing file only once the listing has it.
    if (!QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000)) {
      ADD_FAILURE() << "the dialog does not take " << step.name.toStdString();
      dialog->reject();
      return;
    }
    ok->click();
  }

  QTimer timer_;
  bool busy_ = false;
};

}  // namespace kestrel::test
