#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestrel::resources {

struct Entry {
  const char* name;
  const std::uint8_t* data;
  std::size_t size;
};

// Every resource built into the program.
std::span<const Entry> Table();

// The bytes of the named resource ("QV2000LOAD"); empty when there is none.
std::span<const std::uint8_t> Find(std::string_view name);

}  // namespace kestrel::resources
