#pragma once

#include <string>

#include "platform/IFileDialogs.h"

namespace kestrel {

// OpDlg: the five readable formats; the file must exist.
TFileDialog MakeOpDlg();
// SaveDlg: Intel HEX and binary; asks before overwriting.
TFileDialog MakeSaveDlg();

// The filter list as one text: "description|patterns|description|patterns".
std::string FilterText(const TFileDialog& dialog);

}  // namespace kestrel
