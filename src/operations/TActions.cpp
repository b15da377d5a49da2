#include "operations/TActions.h"

#include "devices/TDevices.h"
#include "link/TCom.h"
#include "resources/Resources.h"
#include "workbench/Boxes.h"

namespace kestrel {

TActions::TActions(const ActionsDeps& deps)
    : view_(deps.view),
      timer1_(deps.timer1),
      com_(deps.com),
      devices_(deps.devices),
      boxes_(deps.boxes),
      lamp_(deps.lamp),
      dialogs_(deps.dialogs),
      errors_(deps.errors),
      pump_(deps.pump),
      clock_(deps.clock),
      sounds_(deps.sounds),
      memo_(deps.memo),
      loaderImage_(deps.loaderImage ? deps.loaderImage : resources::Find) {}

void TActions::Execute(TActionKind) {}
void TActions::FormShow() {}
void TActions::Startup() {}
void TActions::ButCancelClick() {}
void TActions::Close() {}
void TActions::FormClose() {}
void TActions::SetActionCaption(TActionKind) {}
int TActions::PollCardStatus() { return -1; }
int TActions::WarnContentsLost() { return mrOK; }
int TActions::WarnProtected() { return mrOK; }
void TActions::SetCaption(const std::string&) {}
void TActions::Show() {}
void TActions::Hide() {}
bool TActions::Visible() const { return false; }
void TActions::SetTotalParts(int) {}
void TActions::SetPartsComplete(int) {}

}  // namespace kestrel
