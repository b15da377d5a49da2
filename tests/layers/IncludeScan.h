#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::layers {

// One folder of the program's sources and the folders its includes may reach.
struct Layer {
  std::string_view Folder;             // from the project root, e.g. "src/devices"
  bool Qt = false;                     // may include Qt's headers (<Q...>)
  std::vector<std::string_view> Uses;  // besides its own folder
};

// Reads every #include of the sources under src/, tools/ and resources/ of root
// and returns, sorted, one line per include that leaves its folder's layer:
// "file:line: #include "name" reaches folder, which layer may not use".
// A folder with sources but no row in table is reported too, so a new folder
// cannot go unchecked.
std::vector<std::string> LayerViolations(const std::filesystem::path& root,
                                         std::span<const Layer> table);

}  // namespace kestrel::layers
