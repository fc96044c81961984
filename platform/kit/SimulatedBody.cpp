/*
 * Decides on each call whether physics moves a figure, so switching its body off takes effect at
 * the next call.
 */
#include "platform/kit/SimulatedBody.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Rigidbody* simulatedBody(const GameObject& object) {
  auto* body = object.getComponent<Rigidbody>();
  return body && body->isActiveAndEnabled() && object.world().find<Physics>() ? body : nullptr;
}

}  // namespace platform
