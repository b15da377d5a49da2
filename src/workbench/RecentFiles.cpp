#include "workbench/RecentFiles.h"

#include "devices/StrCon.h"

namespace kestrel {

namespace {

// Entries from-1 down to 1 move one place down, then name is entry 1.
void ShiftInAtTop(TRecentList& list, int from, const std::string& name) {
  for (int j = from - 1; j >= 1; --j) list[j + 1] = list[j];
  list[1] = name;
}

}  // namespace

void MoveNameToTop(TRecentList& list, const std::string& name) {
  int found = RecentCount;  // no match: entry 5 is pushed out
  for (int k = 1; k <= RecentCount; ++k) {
    if (list[k] == name) {
      found = k;
      break;
    }
  }
  if (found == 1) return;
  // Copied first: name may be one of the entries about to move.
  const std::string top = name;  // NOLINT(performance-unnecessary-copy-initialization)
  ShiftInAtTop(list, found, top);
}

void MoveEntryToTop(TRecentList& list, int entry) {
  if (entry < 2 || entry > RecentCount) return;
  const std::string name = list[entry];
  ShiftInAtTop(list, entry, name);
}

std::vector<TRecentMenuItem> RecentMenuItems(const TRecentList& list) {
  std::vector<TRecentMenuItem> items;
  for (int n = 1; n <= RecentCount; ++n) {
    if (list[n].empty()) continue;
    items.push_back({"&" + std::to_string(n) + " " + list[n], n});
  }
  return items;
}

std::optional<TRecentChoice> RecentChoiceOf(const std::string& caption) {
  if (caption.size() < 4 || caption[1] < '1' || caption[1] > '0' + RecentCount) return std::nullopt;
  return TRecentChoice{caption[1] - '0', StrColl.CopyFrom(caption, 4)};
}

}  // namespace kestrel
