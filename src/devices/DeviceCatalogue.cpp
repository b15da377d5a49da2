#include "devices/DeviceCatalogue.h"

#include <array>

namespace kestrel {

namespace {

using F = DeviceFamily;

// The Devices menu, top to bottom. Cards 24 and 25 carry an AT90S8535 in the
// menu caption but are handled as AT90S8515 cards (page caption, no fuse box,
// expected signature). Cards 24 and 25 reach their EEPROM through the loader,
// yet "EEPROM Memory" leaves their other Enable boxes free.
constexpr EepAccess kDirect = EepAccess::Direct;
constexpr EepAccess kLoader = EepAccess::Loader;
constexpr std::array<DeviceInfo, 11> kCatalogue{{
    // code, menu caption, family, words, data, eeprom, Pg1, Pg2, fuse,
    // eeprom access, loader, loader config word, signature row, small AVR, boxes locked
    {10, "MARVENTA PIC (PIC16F84 + 24C16)", F::Pic16F84, 1024, 64, 2048, "PIC 16F84",
     "EEPROM 24C16", nullptr, kDirect, nullptr, 0, 0, false, false},
    {15, "GOLDWAFER (PIC16F84 + 24C16)", F::Pic16F84, 1024, 64, 2048, "PIC 16F84", "EEPROM 24C16",
     nullptr, kLoader, "PICLOAD", 0x0001, 0, false, true},
    {11, "PIC-CARD 2 (PIC16F876 + 24C64)", F::Pic16F87x, 8192, 256, 8192, "PIC 16F876",
     "EEPROM 24C64", nullptr, kLoader, "DS9LOAD", 0x0D09, 0, false, true},
    {12, "PIC-CARD 2 (PIC16F873 + 24C64)", F::Pic16F87x, 4096, 128, 8192, "PIC 16F873",
     "EEPROM 24C64", nullptr, kLoader, "DS9LOAD", 0x0D09, 0, false, true},
    {0, "-", F::None, 0, 0, 0, nullptr, nullptr, nullptr, EepAccess::None, nullptr, 0, 0, false,
     false},
    {22, "AVR-CARD (AT90S2323 + 24C16)", F::Avr, 1024, 128, 2048, "AT 90S2323", "EEPROM 24C16",
     "FSTRT", kLoader, "AVRLOAD", 0, 6, true, true},
    {23, "AVR-CARD (AT90S2343 + 24C16)", F::Avr, 1024, 128, 2048, "AT 90S2343", "EEPROM 24C16",
     "RCEN", kLoader, "AVRLOAD", 0, 7, true, true},
    {21, "AVR-JUPITER (AT90S8535 + 24C64)", F::Avr, 4096, 512, 8192, "AT 90S8535", "EEPROM 24C64",
     "FSTRT", kLoader, "FUNLOAD", 0, 15, false, true},
    {20, "AVR-FUN 2 (AT90S8515 + 24C64)", F::Avr, 4096, 512, 8192, "AT 90S8515", "EEPROM 24C64",
     nullptr, kLoader, "FUNLOAD", 0, 14, false, true},
    {24, "AVR-FUN 3 (AT90S8535 + 24C128)", F::Avr, 4096, 512, 16384, "AT 90S8515", "EEPROM 24C128",
     nullptr, kLoader, "FUNLOAD", 0, 14, false, false},
    {25, "AVR-FUN 4 (AT90S8535 + 24C256)", F::Avr, 4096, 512, 32768, "AT 90S8515", "EEPROM 24C256",
     nullptr, kLoader, "FUNLOAD", 0, 14, false, false},
}};

constexpr TFamilyInfo kPicFamily{
    true,
    CfgTabId::CfgPic,
    0x3FFF,
    glPicWords,
    {"1", "1", "2"},
    2,
    {"Open PIC Program+Data Memory (1)", "Open EEPROM Memory (2)", nullptr},
    {"Save PIC Program+Data Memory (1)", "Save EEPROM Memory (2)", nullptr},
};

constexpr TFamilyInfo kPic87xFamily = [] {
  TFamilyInfo f = kPicFamily;
  f.CfgTab = CfgTabId::CfgDs9;
  return f;
}();

constexpr TFamilyInfo kAvrFamily{
    false,
    CfgTabId::CfgAvr,
    0xFFFF,
    glAvrWords,
    {"1", "2", "3"},
    3,
    {"Open AVR Program Memory (1)", "Open AVR Data Memory (2)", "Open EEPROM Memory (3)"},
    {"Save AVR Program Memory (1)", "Save AVR Data Memory (2)", "Save EEPROM Memory (3)"},
};

}  // namespace

std::span<const DeviceInfo> DeviceCatalogue() { return kCatalogue; }

const DeviceInfo* FindDevice(int code) {
  for (const DeviceInfo& row : kCatalogue) {
    if (row.Code == code && row.Family != DeviceFamily::None) return &row;
  }
  return nullptr;
}

const TFamilyInfo& FamilyInfo(DeviceFamily family) {
  switch (family) {
    case DeviceFamily::Pic16F87x:
      return kPic87xFamily;
    case DeviceFamily::Avr:
      return kAvrFamily;
    case DeviceFamily::Pic16F84:
    case DeviceFamily::None:
      break;
  }
  return kPicFamily;
}

namespace {

DeviceFamily FamilyOf(int code) {
  const DeviceInfo* dev = FindDevice(code);
  return dev != nullptr ? dev->Family : DeviceFamily::None;
}

}  // namespace

bool IsPicDevice(int code) {
  const DeviceInfo* dev = FindDevice(code);
  return dev != nullptr && FamilyInfo(dev->Family).IsPic;
}
bool IsPic87x(int code) { return FamilyOf(code) == DeviceFamily::Pic16F87x; }
bool IsAvrDevice(int code) { return FamilyOf(code) == DeviceFamily::Avr; }
bool IsSmallAvr(int code) {
  const DeviceInfo* dev = FindDevice(code);
  return dev != nullptr && dev->LockFuseReadBack;
}

}  // namespace kestrel
