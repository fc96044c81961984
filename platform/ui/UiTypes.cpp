/*
 * Puts the six UI component types into the registry, each under the name that a scene file gives
 * as the "type" of a component.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {

void registerUiTypes(Registry& registry) {
  registry.add<Canvas>("Canvas");
  registry.add<RectTransform>("RectTransform");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<Slider>("Slider");
}

}  // namespace platform
