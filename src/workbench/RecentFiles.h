#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

// One slot's recent files, entries 1..5 (index 0 unused), entry 1 the newest;
// an empty string is a free entry.
using TRecentList = std::array<std::string, 6>;
inline constexpr int RecentCount = 5;

// After a successful Open: name becomes entry 1. An equal entry (letter case
// counts) is taken out of its place, otherwise entry 5 drops out; free
// entries move like names.
void MoveNameToTop(TRecentList& list, const std::string& name);

// Entry 2..5 becomes entry 1, the entries above it move one place down.
void MoveEntryToTop(TRecentList& list, int entry);

// One item of the Open buttons' drop-down menu.
struct TRecentMenuItem {
  std::string Caption;  // "&" + entry number + " " + name; read back on a click
  int Tag = 0;          // entry number
};

// An item for every entry that is not free, numbered by its entry.
std::vector<TRecentMenuItem> RecentMenuItems(const TRecentList& list);

// What a chosen item's caption names: its entry number (second character)
// and the file (from the fourth character on).
struct TRecentChoice {
  int Entry = 0;
  std::string Name;
};
// Empty for a caption that no menu item of RecentMenuItems can have.
std::optional<TRecentChoice> RecentChoiceOf(const std::string& caption);

}  // namespace kestrel
