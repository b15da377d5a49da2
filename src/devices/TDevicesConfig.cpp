#include "devices/PicConfig.h"
#include "devices/TDevices.h"

namespace kestrel {

void TDevices::ShowPicConfig() { window_.SetPicTab(PicStateFromWord(CfgWord, CfgIds)); }

void TDevices::ReadPicConfig() { CfgWord = PicWordFromState(window_.PicTab()); }

void TDevices::ShowDs9Config() { window_.SetDs9Tab(Ds9StateFromWord(CfgWord, CfgIds)); }

void TDevices::ReadDs9Config() { CfgWord = Ds9WordFromState(window_.Ds9Tab()); }

void TDevices::ShowCardConfig() {
  if (IsPic87x(Device())) {
    ShowDs9Config();
  } else {
    ShowPicConfig();
  }
}

void TDevices::ReadCardConfig() {
  if (IsPic87x(Device())) {
    ReadDs9Config();
  } else if (IsPicDevice(Device())) {
    ReadPicConfig();
  }
}

}  // namespace kestrel
