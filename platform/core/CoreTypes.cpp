/*
 * Adds four component types to the registry it is given, each under the string name by which the
 * registry will know it.
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/ActiveSwitch.h"
#include "platform/core/Camera.h"
#include "platform/core/IncludeWhenActive.h"
#include "platform/core/Renderer.h"

namespace platform {

void registerCoreTypes(Registry& registry) {
  registry.add<ActiveSwitch>("ActiveSwitch");
  registry.add<Camera>("Camera");
  registry.add<IncludeWhenActive>("IncludeWhenActive");
  registry.add<Renderer>("Renderer");
}

}  // namespace platform
