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

// Device code families, tested by ranges as the rest of the program does.
inline bool IsPicDevice(int code) { return (code >= 10 && code <= 12) || code == 15; }
inline bool IsPic87x(int code) { return code == 11 || code == 12; }
inline bool IsAvrDevice(int code) { return code >= 20 && code <= 25; }
inline bool IsSmallAvr(int code) { return code == 22 || code == 23; }

}  // namespace kestrel
