#pragma once

#include <cstdint>
#include <span>

#include "devices/IDeviceWindow.h"

namespace kestrel {

enum class DeviceFamily : std::uint8_t { None, Pic16F84, Pic16F87x, Avr };

// How the program reaches the card's serial EEPROM: the programmer itself, or
// a loader written into the controller first.
enum class EepAccess : std::uint8_t { None, Direct, Loader };

// One row of the Devices menu with everything the set-up takes from it.
// The separator row has code 0, family None and no sizes.
struct DeviceInfo {
  int Code;
  const char* MenuCaption;
  DeviceFamily Family;
  int ProgWords;  // program memory, words
  int DataBytes;  // data EEPROM
  int EepBytes;   // serial EEPROM
  const char* Pg1Caption;
  const char* Pg2Caption;
  const char* FuseCaption;  // cbAvrFuse caption; nullptr: the box is hidden
  EepAccess Eeprom;
  const char* LoaderImage;         // resource name of the EEPROM loader; nullptr: none
  std::uint16_t LoaderConfigWord;  // PIC configuration word written after the loader; 0 on AVR
  int SignatureRow;                // 1-based row of the AVR signature table; 0 on PIC
  bool LockFuseReadBack;           // small AVR: lock and fuse bits read back and the fuse written
  bool EepLocksControllerBoxes;    // "EEPROM Memory" selects and locks the other Enable boxes
};

// What follows from the family: PIC or AVR, its configuration tab and the
// blank program word. What each memory is on the window is its MemoryArea.
struct TFamilyInfo {
  bool IsPic;
  CfgTabId CfgTab;
  std::uint16_t BlankWord;
};

// The eleven menu rows in menu order, separator included.
std::span<const DeviceInfo> DeviceCatalogue();
// The catalogue row of a card type; nullptr for a code outside the
// catalogue and for the separator's code 0.
const DeviceInfo* FindDevice(int code);
const TFamilyInfo& FamilyInfo(DeviceFamily family);

}  // namespace kestrel
