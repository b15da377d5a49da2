#include "workbench/Settings.h"

#include <array>
#include <cstdio>

#include "Version.h"
#include "devices/Types.h"

namespace kestrel {

namespace {

struct BoxKey {
  Box box;
  const char* key;
  bool def;
};

// In the order they are written and read.
constexpr std::array<BoxKey, 7> kConfigBoxes{{
    {Box::cbConAtStart, "AutoConn", false},
    {Box::cbLoadAtCon, "AutoLoad", false},
    {Box::cbSoundReady, "SoundFinish", true},
    {Box::cbVerify, "ProgVerify", false},
    {Box::cbAlwaysErase, "AlwaysErase", false},
    {Box::cbSmartAuto, "SmartAutostart", true},
    {Box::cbWarnEnable, "EnableWarnings", true},
}};

constexpr std::array<BoxKey, 4> kEnableBoxes{{
    {Box::cbProgMem, "ProgMem", true},
    {Box::cbDataMem, "DataMem", true},
    {Box::cbConfig, "Config", true},
    {Box::cbEepMem, "EepMem", true},
}};

constexpr std::array<BoxKey, 3> kAvrBoxes{{
    {Box::cbLockBit1, "Lockbit1", true},
    {Box::cbLockBit2, "Lockbit2", true},
    {Box::cbAvrFuse, "AVRFuse1", true},
}};

template <std::size_t N>
void MoveBoxes(ISettingsStore& store, IBoxes& boxes, const std::array<BoxKey, N>& keys, bool save) {
  for (const BoxKey& k : keys) {
    if (save) {
      store.WriteBool(k.key, boxes.Checked(k.box));
    } else {
      boxes.SetChecked(k.box, store.ReadBool(k.key, k.def));
    }
  }
}

std::string SlotKey(const char* what, int slot) { return "Open" + std::to_string(slot) + what; }

}  // namespace

std::string DeviceSection(int device) {
  char name[24];
  std::snprintf(name, sizeof name, "DEV_%2.2d", device);
  return name;
}

void SaveLoadConfig(ISettingsStore& store, MainState& main, IBoxes& boxes, bool save) {
  store.SetSection("Config");
  if (save) {
    store.WriteString("Version", version::FileVersion);
    store.WriteInteger("Port", main.PortIndex);
  } else {
    main.PortIndex = store.ReadInteger("Port", 0);
  }
  MoveBoxes(store, boxes, kConfigBoxes, save);
  if (save) {
    store.WriteInteger("Device", main.Device);
  } else {
    main.Device = store.ReadInteger("Device", 10);
  }
  for (int slot = 1; slot <= 3; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    const std::string fileKey = SlotKey("File", slot);
    const std::string filterKey = SlotKey("Filter", slot);
    if (save) {
      store.WriteString(fileKey, main.OpenFile[i]);
      store.WriteInteger(filterKey, main.OpenFilter[i]);
    } else {
      main.OpenFile[i] = store.ReadString(fileKey, "");
      main.OpenFilter[i] = store.ReadInteger(filterKey, 1);
    }
  }
}

void SaveLoadDevice(ISettingsStore& store, MainState& main, IBoxes& boxes, IDeviceWindow& window,
                    bool save) {
  store.SetSection(DeviceSection(main.Device));
  if (save) store.WriteString("DeviceName", window.DevPaneCaption());
  MoveBoxes(store, boxes, kEnableBoxes, save);

  // Slot 1 always; slots 2 and 3 only while their Open action is visible.
  std::array<bool, 4> slotUsed{false, true, window.ActionVisible(ActionId::ActOpen2),
                               window.ActionVisible(ActionId::ActOpen3)};
  for (std::size_t n = 1; n <= 5; ++n) {
    for (std::size_t slot = 1; slot <= 3; ++slot) {
      if (!slotUsed[slot]) continue;
      const std::string key = "Load" + std::to_string(slot) + "_" + std::to_string(n);
      std::string& entry = main.RecentFiles[slot][n];
      if (save) {
        if (!entry.empty()) store.WriteString(key, entry);
      } else {
        entry = store.ReadString(key, "");
      }
    }
  }

  if (IsAvrDevice(main.Device)) MoveBoxes(store, boxes, kAvrBoxes, save);
  window.EepMemClick();
}

}  // namespace kestrel
