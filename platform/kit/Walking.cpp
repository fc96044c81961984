/*
 * Walks a figure by setting its body's velocity or by shifting its transform; the y of the given
 * velocity is ignored either way.
 */
#include "platform/kit/Walking.h"

#include "platform/core/GameObject.h"
#include "platform/kit/SimulatedBody.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void walk(GameObject& figure, const Vec3& velocity, float dt) {
  Rigidbody* body = simulatedBody(figure);
  if (body && !body->isKinematic) {
    body->setVelocity({velocity.x, body->velocity().y, velocity.z});
    return;
  }
  // Kinematic bodies come here too.
  figure.transform().translate(Vec3(velocity.x, 0, velocity.z) * dt);
}

}  // namespace platform
