#pragma once

// TFileIo against a main window without widgets, recorded boxes and a pump
// that runs a scripted action, with a fresh folder on disk for its files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedPump.h"

namespace kestrel {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "kestrel-img-";
    if (info != nullptr) name += std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    Path = std::filesystem::temp_directory_path() /
           (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (Path / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    return File(name);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names of the entries of the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Path))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path Path;
};

struct FileIoRig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  TMainState main;
  TDevices devices{window, boxes, main};
  RecordingDialogs dialogs;
  ScriptedPump pump;
  TFileIo io{devices, window, main, dialogs, pump};
  TempDir dir;

  explicit FileIoRig(int code) {
    main.ExePath = dir.Path.string() + "/";
    main.CrdFile = main.ExePath + "kestrel.crd";
    Setup(code);
  }
  // Sets the card type up and forgets what that did to the window.
  void Setup(int code) {
    main.Device = code;
    devices.SetupDevice();
    window.Log.clear();
  }
  std::vector<std::string> Messages() const { return dialogs.Texts(); }

  // How often a grid was redrawn since the last Setup.
  int Redraws(GridId grid) const {
    return static_cast<int>(
        std::count(window.Log.begin(), window.Log.end(), FakeDeviceWindow::Name(grid) + ".Show"));
  }
  // The window's log without the grids' redraws and lay-outs.
  std::vector<std::string> WindowCalls() const {
    std::vector<std::string> calls;
    for (const std::string& entry : window.Log) {
      bool gridEntry = false;
      for (GridId g : {GridId::pGrid, GridId::dGrid, GridId::eGrid}) {
        const std::string name = FakeDeviceWindow::Name(g);
        if (entry == name + ".Show" || entry == name + ".Setup") gridEntry = true;
      }
      if (!gridEntry) calls.push_back(entry);
    }
    return calls;
  }
};

}  // namespace kestrel
