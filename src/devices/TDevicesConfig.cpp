#include "devices/PicConfig.h"
#include "devices/TDevices.h"

namespace kestrel {

void TDevices::ShowPicConfig() { window_.SetPicTab(PicStateFromWord(CfgWord, CfgIds)); }

void TDevices::ReadPicConfig() { CfgWord = PicWordFromState(window_.PicTab()); }

void TDevices::ShowDs9Config() { window_.SetDs9Tab(Ds9StateFromWord(CfgWord, CfgIds)); }

void TDevices::ReadDs9Config() { CfgWord = Ds9WordFromState(window_.Ds9Tab()); }

}  // namespace kestrel
