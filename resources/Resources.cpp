#include "resources/Resources.h"

namespace kestrel::resources {

std::span<const std::uint8_t> Find(std::string_view name) {
  for (const Entry& e : Table()) {
    if (name == e.name) return {e.data, e.size};
  }
  return {};
}

}  // namespace kestrel::resources
