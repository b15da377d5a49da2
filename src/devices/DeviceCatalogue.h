#pragma once

#include <cstdint>
#include <span>

#include "devices/IDeviceWindow.h"

namespace kestrel {

enum class DeviceFamily : std::uint8_t { None, Pic16F84, Pic16F87x, Avr };

// One row of the Devices menu with everything the set-up takes from it.
// The separator row has code 0, family None and no sizes.
struct TDeviceInfo {
  int Code;
  const char* MenuCaption;
  DeviceFamily Family;
  int ProgWords;  // program memory, words
  int DataBytes;  // data EEPROM
  int EepBytes;   // serial EEPROM
  const char* Pg1Caption;
  const char* Pg2Caption;
  const char* FuseCaption;  // cbAvrFuse caption; nullptr: the box is hidden
};

// What follows from the family: blank word, layouts, slot labels, actions.
struct TFamilyInfo {
  bool IsPic;
  CfgTabId CfgTab;
  std::uint16_t BlankWord;
  TGridLayout ProgLayout;
  const char* SlotLabels[3];  // LabProgMem, LabDataMem, LabEepMem
  int Slots;                  // Open/Save actions 1..Slots shown
  // Hints of ActOpen1..3 and ActSave1..3; nullptr: not set.
  const char* OpenHints[3];
  const char* SaveHints[3];
};

// The eleven menu rows in menu order, separator included.
std::span<const TDeviceInfo> DeviceCatalogue();
// The catalogue row of a card type; nullptr for a code outside the
// catalogue and for the separator's code 0.
const TDeviceInfo* FindDevice(int code);
const TFamilyInfo& FamilyInfo(DeviceFamily family);

}  // namespace kestrel
