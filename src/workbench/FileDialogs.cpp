#include "workbench/FileDialogs.h"

namespace kestrel {

TFileDialog MakeOpDlg() {
  TFileDialog d;
  d.Kind = FileDialogKind::Open;
  d.Filters = {{"IHX8 Files (*.hex,*.h8)", "*.hex;*.h8"},
               {"Binary Files (*.bin)", "*.bin"},
               {"AVR Object Files (*.obj)", "*.obj"},
               {"AVR Hex-Eeprom Files (*.eep)", "*.eep"},
               {"CRD Files (*.crd)", "*.crd"}};
  d.Options = ofFileMustExist | ofPathMustExist | ofHideReadOnly | ofNoChangeDir;
  return d;
}

TFileDialog MakeSaveDlg() {
  TFileDialog d;
  d.Kind = FileDialogKind::Save;
  d.Filters = {{"IHX8 Files (*.hex,*.h8)", "*.hex;*.h8"}, {"Binary Files (*.bin)", "*.bin"}};
  d.Options = ofOverwritePrompt | ofHideReadOnly | ofNoChangeDir;
  return d;
}

std::string FilterText(const TFileDialog& dialog) {
  std::string text;
  for (const TFileFilter& f : dialog.Filters) {
    if (!text.empty()) text += '|';
    text += f.Description + '|' + f.Patterns;
  }
  return text;
}

}  // namespace kestrel
