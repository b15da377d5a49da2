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
    {.Code = 10,
     .MenuCaption = "MARVENTA PIC (PIC16F84 + 24C16)",
     .Family = F::Pic16F84,
     .ProgWords = 1024,
     .DataBytes = 64,
     .EepBytes = 2048,
     .Pg1Caption = "PIC 16F84",
     .Pg2Caption = "EEPROM 24C16",
     .FuseCaption = nullptr,
     .Eeprom = kDirect,
     .LoaderImage = nullptr,
     .LoaderConfigWord = 0,
     .SignatureRow = 0,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = false},
    {.Code = 15,
     .MenuCaption = "GOLDWAFER (PIC16F84 + 24C16)",
     .Family = F::Pic16F84,
     .ProgWords = 1024,
     .DataBytes = 64,
     .EepBytes = 2048,
     .Pg1Caption = "PIC 16F84",
     .Pg2Caption = "EEPROM 24C16",
     .FuseCaption = nullptr,
     .Eeprom = kLoader,
     .LoaderImage = "PICLOAD",
     .LoaderConfigWord = 0x0001,
     .SignatureRow = 0,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = true},
    {.Code = 11,
     .MenuCaption = "PIC-CARD 2 (PIC16F876 + 24C64)",
     .Family = F::Pic16F87x,
     .ProgWords = 8192,
     .DataBytes = 256,
     .EepBytes = 8192,
     .Pg1Caption = "PIC 16F876",
     .Pg2Caption = "EEPROM 24C64",
     .FuseCaption = nullptr,
     .Eeprom = kLoader,
     .LoaderImage = "DS9LOAD",
     .LoaderConfigWord = 0x0D09,
     .SignatureRow = 0,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = true},
    {.Code = 12,
     .MenuCaption = "PIC-CARD 2 (PIC16F873 + 24C64)",
     .Family = F::Pic16F87x,
     .ProgWords = 4096,
     .DataBytes = 128,
     .EepBytes = 8192,
     .Pg1Caption = "PIC 16F873",
     .Pg2Caption = "EEPROM 24C64",
     .FuseCaption = nullptr,
     .Eeprom = kLoader,
     .LoaderImage = "DS9LOAD",
     .LoaderConfigWord = 0x0D09,
     .SignatureRow = 0,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = true},
    {.Code = 0,
     .MenuCaption = "-",
     .Family = F::None,
     .ProgWords = 0,
     .DataBytes = 0,
     .EepBytes = 0,
     .Pg1Caption = nullptr,
     .Pg2Caption = nullptr,
     .FuseCaption = nullptr,
     .Eeprom = EepAccess::None,
     .LoaderImage = nullptr,
     .LoaderConfigWord = 0,
     .SignatureRow = 0,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = false},
    {.Code = 22,
     .MenuCaption = "AVR-CARD (AT90S2323 + 24C16)",
     .Family = F::Avr,
     .ProgWords = 1024,
     .DataBytes = 128,
     .EepBytes = 2048,
     .Pg1Caption = "AT 90S2323",
     .Pg2Caption = "EEPROM 24C16",
     .FuseCaption = "FSTRT",
     .Eeprom = kLoader,
     .LoaderImage = "AVRLOAD",
     .LoaderConfigWord = 0,
     .SignatureRow = 6,
     .LockFuseReadBack = true,
     .EepLocksControllerBoxes = true},
    {.Code = 23,
     .MenuCaption = "AVR-CARD (AT90S2343 + 24C16)",
     .Family = F::Avr,
     .ProgWords = 1024,
     .DataBytes = 128,
     .EepBytes = 2048,
     .Pg1Caption = "AT 90S2343",
     .Pg2Caption = "EEPROM 24C16",
     .FuseCaption = "RCEN",
     .Eeprom = kLoader,
     .LoaderImage = "AVRLOAD",
     .LoaderConfigWord = 0,
     .SignatureRow = 7,
     .LockFuseReadBack = true,
     .EepLocksControllerBoxes = true},
    {.Code = 21,
     .MenuCaption = "AVR-JUPITER (AT90S8535 + 24C64)",
     .Family = F::Avr,
     .ProgWords = 4096,
     .DataBytes = 512,
     .EepBytes = 8192,
     .Pg1Caption = "AT 90S8535",
     .Pg2Caption = "EEPROM 24C64",
     .FuseCaption = "FSTRT",
     .Eeprom = kLoader,
     .LoaderImage = "FUNLOAD",
     .LoaderConfigWord = 0,
     .SignatureRow = 15,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = true},
    {.Code = 20,
     .MenuCaption = "AVR-FUN 2 (AT90S8515 + 24C64)",
     .Family = F::Avr,
     .ProgWords = 4096,
     .DataBytes = 512,
     .EepBytes = 8192,
     .Pg1Caption = "AT 90S8515",
     .Pg2Caption = "EEPROM 24C64",
     .FuseCaption = nullptr,
     .Eeprom = kLoader,
     .LoaderImage = "FUNLOAD",
     .LoaderConfigWord = 0,
     .SignatureRow = 14,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = true},
    {.Code = 24,
     .MenuCaption = "AVR-FUN 3 (AT90S8535 + 24C128)",
     .Family = F::Avr,
     .ProgWords = 4096,
     .DataBytes = 512,
     .EepBytes = 16384,
     .Pg1Caption = "AT 90S8515",
     .Pg2Caption = "EEPROM 24C128",
     .FuseCaption = nullptr,
     .Eeprom = kLoader,
     .LoaderImage = "FUNLOAD",
     .LoaderConfigWord = 0,
     .SignatureRow = 14,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = false},
    {.Code = 25,
     .MenuCaption = "AVR-FUN 4 (AT90S8535 + 24C256)",
     .Family = F::Avr,
     .ProgWords = 4096,
     .DataBytes = 512,
     .EepBytes = 32768,
     .Pg1Caption = "AT 90S8515",
     .Pg2Caption = "EEPROM 24C256",
     .FuseCaption = nullptr,
     .Eeprom = kLoader,
     .LoaderImage = "FUNLOAD",
     .LoaderConfigWord = 0,
     .SignatureRow = 14,
     .LockFuseReadBack = false,
     .EepLocksControllerBoxes = false},
}};

constexpr TFamilyInfo kPicFamily{.IsPic = true, .CfgTab = CfgTabId::CfgPic, .BlankWord = 0x3FFF};
constexpr TFamilyInfo kPic87xFamily{.IsPic = true, .CfgTab = CfgTabId::CfgDs9, .BlankWord = 0x3FFF};
constexpr TFamilyInfo kAvrFamily{.IsPic = false, .CfgTab = CfgTabId::CfgAvr, .BlankWord = 0xFFFF};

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
