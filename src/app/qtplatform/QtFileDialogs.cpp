#include "qtplatform/QtFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace kestrel {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "Description (*.a *.b)": Qt reads the patterns from the last brackets and,
// with HideNameFilterDetails, shows the description alone.
QStringList NameFilters(const TFileDialog& dialog) {
  QStringList filters;
  for (const TFileFilter& f : dialog.Filters) {
    filters << Q(f.Description) + QStringLiteral(" (") + Q(f.Patterns).replace(';', ' ') + ')';
  }
  return filters;
}

// The 1-based index of the filter the dialog reports as picked, or 0. Qt
// gives either the filter as it was set or, with HideNameFilterDetails, the
// description it shows (Qt 6.4 does the latter).
int PickedIndex(const TFileDialog& dialog, const QStringList& filters, const QString& picked) {
  const auto full = filters.indexOf(picked);
  if (full >= 0) return static_cast<int>(full) + 1;
  for (std::size_t i = 0; i < dialog.Filters.size(); ++i) {
    if (Q(dialog.Filters[i].Description).simplified() == picked.simplified()) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

}  // namespace

bool QtFileDialogs::Execute(TFileDialog& dialog) {
  QFileDialog box(parent_, Q(dialog.Title));
  const bool save = dialog.Kind == FileDialogKind::Save;
  box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
  if (save && (dialog.Options & ofOverwritePrompt) == 0) {
    options |= QFileDialog::DontConfirmOverwrite;
  }
  box.setOptions(options);
  box.setDirectory(dialog.InitialDir.empty() ? QDir::currentPath() : Q(dialog.InitialDir));
  const QStringList filters = NameFilters(dialog);
  box.setNameFilters(filters);
  if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size()) {
    box.selectNameFilter(filters.at(dialog.FilterIndex - 1));
  }
  // The name as given, extension and all: no default suffix is added.
  if (!dialog.FileName.empty()) box.selectFile(Q(dialog.FileName));

  if (box.exec() != QDialog::Accepted) return false;
  const QStringList chosen = box.selectedFiles();
  if (chosen.isEmpty()) return false;
  dialog.FileName = QDir::toNativeSeparators(chosen.first()).toStdString();
  const int index = PickedIndex(dialog, filters, box.selectedNameFilter());
  if (index > 0) dialog.FilterIndex = index;
  return true;
}

bool QtFileDialogs::ConfirmOverwrite(const std::string& fileName) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Confirm Save As"),
                  Q(fileName) + QStringLiteral(" already exists.\nDo you want to replace it?"),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  // A file name is text, not markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace kestrel
