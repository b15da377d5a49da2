#pragma once

#include <array>
#include <string>

namespace kestrel {

// The fields of the main window that the core reads and writes. The Qt main
// window owns one instance; tests build their own.
struct MainState {
  int Device = 0;       // current device code, read from the settings
  int PortIndex = 0;    // index of the selected port, -1 for none
  std::string ExePath;  // program folder, ending with the path separator
  std::string CrdFile;  // ExePath + "kestrel.crd"

  // Slot fields, indexed 1..3 (index 0 unused); recent entries 1..5.
  std::array<std::string, 4> OpenFile{};
  std::array<int, 4> OpenFilter{0, 1, 1, 1};
  std::array<std::string, 4> LastFile{};
  std::array<std::array<std::string, 6>, 4> RecentFiles{};
  int CurSlot = 0;

  // Fill menu state.
  int PopGrid = 0;
  int FillValue = 0;
};

}  // namespace kestrel
