#include "layers/IncludeScan.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <set>

namespace kestrel::layers {

namespace {

namespace fs = std::filesystem;

// The include paths the build gives the program's libraries: the core
// libraries src/, the Qt libraries src/app/, the emulator tools/, and the
// resources library the project root.
constexpr std::array<std::string_view, 4> kIncludeRoots = {"src", "src/app", "tools", ""};
constexpr std::array<std::string_view, 3> kScannedFolders = {"src", "tools", "resources"};

struct Include {
  int Line = 0;
  bool Quoted = false;
  std::string Name;
};

bool IsSource(const fs::path& file) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc"};
  fs::path name = file.filename();
  // Templates CMake turns into sources (Version.h.in, ResourceTable.cpp.in).
  if (name.extension() == ".in") name = name.stem();
  return kExtensions.count(name.extension().string()) != 0;
}

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::vector<Include> ReadIncludes(const fs::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::string_view s = SkipBlanks(text);
    if (!s.starts_with('#')) continue;
    s = SkipBlanks(s.substr(1));
    if (!s.starts_with("include")) continue;
    s = SkipBlanks(s.substr(std::string_view("include").size()));
    if (s.empty() || (s.front() != '"' && s.front() != '<')) continue;
    const char close = s.front() == '"' ? '"' : '>';
    const auto end = s.find(close, 1);
    if (end == std::string_view::npos) continue;
    includes.push_back({line, close == '"', std::string(s.substr(1, end - 1))});
  }
  return includes;
}

std::string Relative(const fs::path& path, const fs::path& root) {
  return path.lexically_relative(root).generic_string();
}

// The folders (from root) that hold the file an include names, in the order
// the compiler looks: the including file's own folder first for a quoted name.
std::vector<std::string> Candidates(const fs::path& root, const fs::path& fileDir,
                                    const Include& inc) {
  std::vector<std::string> folders;
  auto add = [&](const fs::path& dir) {
    const fs::path p = (dir / inc.Name).lexically_normal();
    if (fs::is_regular_file(p)) {
      const std::string folder = Relative(p.parent_path(), root);
      if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
        folders.push_back(folder);
      }
    }
  };
  if (inc.Quoted) add(fileDir);
  for (std::string_view r : kIncludeRoots) add(root / r);
  return folders;
}

const Layer* Find(std::span<const Layer> table, std::string_view folder) {
  for (const Layer& layer : table) {
    if (layer.Folder == folder) return &layer;
  }
  return nullptr;
}

std::optional<std::string> Judge(const fs::path& root, const fs::path& file, const Layer& layer,
                                 const Include& inc) {
  const std::string shown = inc.Quoted ? '"' + inc.Name + '"' : '<' + inc.Name + '>';
  if (!inc.Quoted && inc.Name.starts_with('Q')) {
    if (layer.Qt) return std::nullopt;
    return shown + " is a Qt header, which " + std::string(layer.Folder) + " may not use";
  }
  const std::vector<std::string> folders = Candidates(root, file.parent_path(), inc);
  if (folders.empty()) {
    if (!inc.Quoted) return std::nullopt;  // the system's or a package's
    // Generated into the build from a template in src/ (Version.h): below every layer.
    if (fs::is_regular_file(root / "src" / (inc.Name + ".in"))) return std::nullopt;
    return shown + " names no file of the include paths";
  }
  const std::string& folder = folders.front();
  if (folder == layer.Folder) return std::nullopt;
  if (std::find(layer.Uses.begin(), layer.Uses.end(), folder) != layer.Uses.end()) {
    return std::nullopt;
  }
  return shown + " reaches " + folder + ", which " + std::string(layer.Folder) + " may not use";
}

}  // namespace

std::vector<std::string> LayerViolations(const fs::path& root, std::span<const Layer> table) {
  std::vector<fs::path> files;
  for (std::string_view top : kScannedFolders) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());

  std::vector<std::string> found;
  std::set<std::string> missingRows;
  for (const fs::path& file : files) {
    const std::string folder = Relative(file.parent_path(), root);
    const Layer* layer = Find(table, folder);
    if (layer == nullptr) {
      if (missingRows.insert(folder).second) {
        found.push_back(folder + ": no row in the layer table");
      }
      continue;
    }
    for (const Include& inc : ReadIncludes(file)) {
      if (auto why = Judge(root, file, *layer, inc)) {
        found.push_back(Relative(file, root) + ":" + std::to_string(inc.Line) + ": #include " +
                        *why);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace kestrel::layers
