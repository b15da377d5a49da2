#pragma once

#include <string>
#include <vector>

namespace kestrel {

// Options of a file dialog, as the platform's dialogs name them.
enum TFileDialogOption : unsigned {
  ofOverwritePrompt = 1u << 0,  // ask before an existing file is chosen for saving
  ofHideReadOnly = 1u << 1,     // no read-only check box
  ofNoChangeDir = 1u << 2,      // the process's current folder stays as it is
  ofPathMustExist = 1u << 3,
  ofFileMustExist = 1u << 4,
};

// One entry of a dialog's filter list; Patterns separated by ";".
struct TFileFilter {
  std::string Description;
  std::string Patterns;
};

enum class FileDialogKind { Open, Save };

// One of the main window's two file dialogs and what it keeps between runs.
struct TFileDialog {
  FileDialogKind Kind = FileDialogKind::Open;
  std::vector<TFileFilter> Filters;  // FilterIndex 1 is Filters[0]
  unsigned Options = 0;
  std::string DefaultExt;  // none: a name is taken as typed
  std::string Title;
  std::string FileName;
  std::string InitialDir;  // empty: the process's current folder
  int FilterIndex = 1;
};

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // Runs dialog modally with its title, name, folder, filters and index. On
  // OK returns true with FileName and FilterIndex set to the user's choice;
  // on cancel returns false and leaves dialog as it was.
  virtual bool Execute(TFileDialog& dialog) = 0;
  // Asks whether the existing fileName may be replaced, as the save dialog
  // asks for the names it sees.
  virtual bool ConfirmOverwrite(const std::string& fileName) = 0;
};

}  // namespace kestrel
