// The settings file: the input is the file; both sections are loaded, written
// back into it, loaded again and written again. What was written loads as the
// same settings, so the second write leaves the file as the first left it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"
#include "workbench/IniFile.h"
#include "workbench/Settings.h"

namespace {

namespace fs = std::filesystem;

// Every write of the file goes through a synced replace: on a memory file
// system that costs no disk time.
fs::path FilePath() {
  std::error_code ec;
  const fs::path dir =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return dir / ("kestrel-fuzz-settings-" + std::to_string(getpid()) + ".ini");
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads both sections from the file and writes them back.
void LoadAndSave(kestrel::IniFile& ini) {
  kestrel::MainState main;
  kestrel::RecordingBoxes boxes;
  kestrel::FakeDeviceWindow window;
  // Every slot in use, so every recent-file key is read and written.
  window.Actions[kestrel::ActionId::ActOpen2].Visible = true;
  window.Actions[kestrel::ActionId::ActOpen3].Visible = true;
  window.SetDevPaneCaption("PIC16F84 + 24C16");
  kestrel::SettingsFile settings(ini, main, boxes, window);
  settings.SaveLoadConfig(false);
  settings.SaveLoadDevice(false);
  settings.SaveLoadConfig(true);
  settings.SaveLoadDevice(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path file = FilePath();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  kestrel::IniFile ini;
  ini.SetFileName(file);
  LoadAndSave(ini);
  const std::string first = Contents(file);
  LoadAndSave(ini);
  if (Contents(file) != first) std::abort();
  return 0;
}
