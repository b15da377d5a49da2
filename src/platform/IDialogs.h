#pragma once

#include <string>

namespace kestrel {

// Message boxes and beeps. The Qt layer shows real boxes; tests record them.
enum class MsgType { mtError, mtWarning };
enum MsgButtons : unsigned { mbOK = 1, mbCancel = 2, mbAbort = 4 };
// Modal results as the platform numbers them.
enum ModalResult : int { mrNone = 0, mrOK = 1, mrCancel = 2, mrAbort = 3 };

inline constexpr unsigned MB_DEFAULT = 0x00;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual void MessageBeep(unsigned type) = 0;
  // Shows text (lines broken at carriage returns) modally; returns the button.
  virtual int MessageBox(const std::string& caption, const std::string& text, MsgType type,
                         unsigned buttons) = 0;
};

// The one error box of the program (implemented by TFileIo).
class IErrorReporter {
 public:
  virtual ~IErrorReporter() = default;
  virtual void ShowError(const std::string& msg) = 0;
};

}  // namespace kestrel
