/*
 * Turns the input axes into walking, turning and jumping. Both callbacks test for a simulated
 * body, so stride() runs from onPhysicsStep() when there is one and from onFrame() otherwise. The
 * jump key is read once a frame in either case.
 */
#include "platform/kit/OnFootController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kit/AnimatorCues.h"
#include "platform/kit/ControlKeys.h"
#include "platform/kit/Heading.h"
#include "platform/kit/SimulatedBody.h"
#include "platform/kit/Walking.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Vec3 OnFootController::wish() const {
  const Input& input = world().get<Input>();
  Vec3 forward = camera ? levelDirection(camera->forward(), kForward) : kForward;
  Vec3 right = camera ? levelDirection(camera->right(), kRight) : kRight;
  Vec3 out = forward * input.axis("Vertical") + right * input.axis("Horizontal");
  // Both axes at 1 give a length of about 1.41, cut to 1 so that diagonals are no faster; shorter
  // wishes stay, so a half-pushed stick walks at half speed.
  return glm::length(out) > 1 ? glm::normalize(out) : out;
}

bool OnFootController::grounded() const {
  Physics* physics = world().find<Physics>();
  if (!physics) return false;
  // The ray starts above the feet and ends as far below them: a groundProbe of 0.2 casts 0.4 down
  // from 0.2 above.
  Vec3 from = transform().position() + kUp * (groundProbe - feetDepth());
  return physics->raycast(from, -kUp, 2 * groundProbe).has_value();
}

float OnFootController::feetDepth() const {
  const auto* capsule = gameObject().getComponent<CapsuleCollider>();
  if (!capsule) return 0;
  float scale = std::abs(transform().lossyScale().y);
  // At scale 1, a capsule of height 2 centred on the origin gives 1; centred at y 1 it gives 0.
  return (std::abs(capsule->height) / 2 - capsule->center.y) * scale;
}

void OnFootController::onFrame() {
  if (!simulatedBody(gameObject())) stride(time().delta());
  if (keyWentDown(world().get<Input>(), jumpKey)) jump();
}

void OnFootController::onPhysicsStep() {
  if (simulatedBody(gameObject())) stride(time().delta());
}

void OnFootController::stride(float dt) {
  Vec3 heading = wish();
  walk(gameObject(), heading * moveSpeed, dt);
  if (glm::length(heading) > 0) transform().setRotation(turnedToward(transform().rotation(), heading, turnSpeed * dt));
  cueFloat(gameObject(), speedParameter, glm::length(heading) * moveSpeed);
}

void OnFootController::jump() {
  Rigidbody* body = simulatedBody(gameObject());
  if (!body || body->isKinematic || !grounded()) return;
  Vec3 v = body->velocity();
  // The vertical speed is replaced, not added to, so a jump starts at jumpSpeed whatever the
  // body's vertical motion was.
  body->setVelocity({v.x, jumpSpeed, v.z});
  cueTrigger(gameObject(), jumpTrigger);
}

}  // namespace platform
