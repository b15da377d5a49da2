// The layers as the includes must keep them. The build holds a library to the
// libraries it links only for code that links: every core library puts all of
// src/ on the include path, so a header-only include from a higher layer
// compiles. This test holds the headers too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layers/IncludeScan.h"
#include "support/TempDir.h"

namespace kestrel::layers {
namespace {

constexpr bool kCore = false;
constexpr bool kQt = true;

// The layer table: each folder of sources and the folders it may include
// besides its own, all the way down. Core folders are standard C++; the Qt
// folders under src/app/ each sit over what their CMakeLists links. A header
// generated into the build from a template in src/ (Version.h) may be
// included anywhere.
const std::vector<Layer> kLayers = {
    {"src", kCore, {}},  // templates of generated headers
    {"src/common", kCore, {}},
    {"src/platform", kCore, {}},
    {"src/state", kCore, {}},
    {"resources", kCore, {}},
    {"src/devices", kCore, {"src/common", "src/platform", "src/state"}},
    {"src/imagefiles", kCore, {"src/devices", "src/common", "src/platform", "src/state"}},
    {"src/link", kCore, {"src/devices", "src/common", "src/platform", "src/state"}},
    {"src/workbench",
     kCore,
     {"src/imagefiles", "src/devices", "src/common", "src/platform", "src/state"}},
    {"src/operations",
     kCore,
     {"src/link", "src/devices", "src/common", "src/platform", "src/state", "resources"}},
    {"tools/qvsim",
     kCore,
     {"src/link", "src/devices", "src/common", "src/platform", "src/state", "resources"}},
    {"src/app/qtplatform", kQt, {"src/platform"}},
    {"src/app/config", kQt, {"src/app/qtplatform", "src/platform", "src/state"}},
    {"src/app/qtlink",
     kQt,
     {"src/app/qtplatform", "src/link", "src/devices", "src/common", "src/platform", "src/state"}},
    {"src/app/mainwindow",
     kQt,
     {"src/app/config", "src/app/qtplatform", "src/workbench", "src/imagefiles", "src/link",
      "src/devices", "src/common", "src/platform", "src/state"}},
    {"src/app/progress",
     kQt,
     {"src/app/qtplatform", "src/operations", "src/workbench", "src/imagefiles", "src/link",
      "src/devices", "src/common", "src/platform", "src/state", "resources"}},
    {"src/app/startup",
     kQt,
     {"src/app/mainwindow", "src/app/config", "src/app/progress", "src/app/qtlink",
      "src/app/qtplatform", "src/operations", "src/workbench", "src/imagefiles", "src/link",
      "src/devices", "src/common", "src/platform", "src/state", "resources"}},
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST(Layers, EveryIncludeOfTheProgramStaysInItsLayer) {
  const std::filesystem::path root = KESTREL_SOURCE_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(root / "src" / "devices")) << root;
  const std::vector<std::string> found = LayerViolations(root, kLayers);
  EXPECT_TRUE(found.empty()) << Lines(found);
}

// A small tree with the faults the scan must name, beside includes it must let
// pass, each file's includes on known lines.
TEST(Layers, AFaultyIncludeIsNamedWithItsFileAndLine) {
  const TempDir tree;
  const auto write = [&tree](const std::string& name, const std::string& text) {
    std::filesystem::create_directories((tree.Path / name).parent_path());
    TempDir::WriteTo(tree.Path / name, text);
  };
  write("src/Version.h.in", "#pragma once\n");
  write("src/common/Hex.h", "#pragma once\n");
  write("src/workbench/Settings.h", "#pragma once\n");
  write("src/workbench/FileDialogs.h", "#pragma once\n");
  write("src/platform/IFileDialogs.h", "#pragma once\n");
  write("src/devices/Types.h",
        "#pragma once\n"
        "#include <string>\n"
        "#include \"common/Hex.h\"\n"
        "  #  include \"workbench/Settings.h\"  // up a layer\n"
        "#include \"Version.h\"\n");
  write("src/devices/TDevices.cpp",
        "#include \"devices/Types.h\"\n"
        "#include \"Types.h\"\n"
        "#include <QString>\n"
        "// #include <QObject> is only a comment\n"
        "#include \"devices/Missing.h\"\n");
  write("src/app/qtplatform/QtFileDialogs.h",
        "#include <QFileDialog>\n"
        "#include \"platform/IFileDialogs.h\"\n"
        "#include \"workbench/FileDialogs.h\"\n");
  write("src/newfolder/New.h", "#include \"common/Hex.h\"\n");
  write("src/common/CMakeLists.txt", "#include \"workbench/Settings.h\"\n");

  struct Fault {
    const char* where;
    const char* include;  // nullptr for a folder without a row
    const char* why;
  };
  const Fault faults[] = {
      {"src/app/qtplatform/QtFileDialogs.h:3", R"("workbench/FileDialogs.h")",
       "reaches src/workbench, which src/app/qtplatform may not use"},
      {"src/devices/TDevices.cpp:3", "<QString>", "is a Qt header, which src/devices may not use"},
      {"src/devices/TDevices.cpp:5", R"("devices/Missing.h")",
       "names no file of the include paths"},
      {"src/devices/Types.h:4", R"("workbench/Settings.h")",
       "reaches src/workbench, which src/devices may not use"},
      {"src/newfolder", nullptr, "no row in the layer table"},
  };
  std::vector<std::string> expected;
  for (const Fault& f : faults) {
    expected.push_back(std::string(f.where) + ": " +
                       (f.include ? std::string("#include ") + f.include + " " : "") + f.why);
  }
  EXPECT_EQ(Lines(LayerViolations(tree.Path, kLayers)), Lines(expected));
}

}  // namespace
}  // namespace kestrel::layers
