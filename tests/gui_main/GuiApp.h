#pragma once

class QApplication;

namespace kestrel::test {

// The one QApplication of the test program, on the offscreen platform unless
// the environment names another.
QApplication& GuiApp();

}  // namespace kestrel::test
