#include "platform/ui/UiElement.h"

#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace platform {

// A world without the Ui service has no pointer, focus or UI drawing to tell.
void UiElement::onEnabled() {
  if (Ui* ui = world().find<Ui>()) ui->add(*this);
}

void UiElement::onDisabled() {
  if (Ui* ui = world().find<Ui>()) ui->remove(*this);
}

}  // namespace platform
