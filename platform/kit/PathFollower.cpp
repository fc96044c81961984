/*
 * Keeps its own position, at_, moves it along the path in travel() and writes it to the figure in
 * place(). Enabling takes at_ from the figure again but leaves next_ and finished_ alone, so a
 * stopped follower continues and a finished one stays finished.
 */
#include "platform/kit/PathFollower.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kit/Heading.h"
#include "platform/kit/SimulatedBody.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void PathFollower::pause(float seconds) {
  // A second call replaces the time left of the first.
  holding_ = true;
  holdLeft_ = seconds;
}

void PathFollower::onEnabled() { at_ = transform().position(); }

void PathFollower::onFrame() {
  if (!simulatedBody(gameObject())) advance(time().delta());
}

void PathFollower::onPhysicsStep() {
  if (simulatedBody(gameObject())) advance(time().delta());
}

void PathFollower::advance(float dt) {
  if (finished_) return;
  if (holding_) return hold(dt);
  if (!path) throw Fault("path", "no path to follow");
  Vec3 heading = travel(speed * dt);
  place(turnedToward(transform().rotation(), heading, turnSpeed > 0 ? turnSpeed * dt : -1));
  if (next_ < path->points.size()) return;
  // Set before the event, so listeners already see finished() as true.
  finished_ = true;
  onPathEnd.invoke();
}

void PathFollower::hold(float dt) {
  place(transform().rotation());
  // An untimed pause stops here and keeps holding.
  if (holdLeft_ <= 0) return;
  holdLeft_ -= dt;
  if (holdLeft_ <= 0) holding_ = false;
}

// One call can pass several points: from 0, with points at 1 and 5 on a line, a distance of 3 uses
// 1 to reach the first and ends at 3.
Vec3 PathFollower::travel(float distance) {
  const std::vector<Vec3>& points = path->points;
  Vec3 heading{0, 0, 0};
  while (next_ < points.size()) {
    Vec3 ahead = points[next_] - at_;
    float gap = glm::length(ahead);
    // A point repeated in the path has no direction, so the last heading stands.
    if (gap > 0) heading = ahead;
    if (gap > distance) {
      at_ += ahead * (distance / gap);
      break;
    }
    at_ = points[next_++];
    distance -= gap;
  }
  return heading;
}

void PathFollower::place(const Quat& rotation) {
  Rigidbody* body = simulatedBody(gameObject());
  if (!body || body->isKinematic) {
    transform().setPosition(at_);
    transform().setRotation(rotation);
    return;
  }
  body->setPosition(at_);
  body->setRotation(rotation);
  body->setVelocity({0, 0, 0});
  body->setAngularVelocity({0, 0, 0});
}

}  // namespace platform
