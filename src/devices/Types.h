#pragma once

#include <cstdint>
#include <vector>

namespace kestrel {

// One memory of the card: program words, or one byte value per element.
using TBufArray = std::vector<std::uint16_t>;

// Stored in one byte; also the kind of data a writer lays out.
enum TGridLayout : std::uint8_t { glBytes = 0, glPicWords = 1, glAvrWords = 2 };

// Equal to the Tags of the five device actions.
enum TActionKind : std::uint8_t {
  akNone = 0,
  akRead = 1,
  akErase = 2,
  akBlankCheck = 3,
  akVerify = 4,
  akProgram = 5
};

enum TMemoryArea : std::uint8_t { maProgram = 1, maData = 2, maConfig = 3 };

// Device code families, from the code's catalogue row (DeviceCatalogue.cpp);
// false for a code outside the catalogue.
bool IsPicDevice(int code);
bool IsPic87x(int code);
bool IsAvrDevice(int code);
bool IsSmallAvr(int code);  // AT90S2323, AT90S2343: a user fuse, lock bits read back

}  // namespace kestrel
