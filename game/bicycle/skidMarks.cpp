/*
 * Each physics step tests the rear wheel and then the front, and a skidding wheel that touches the
 * ground above standing speed adds to the chain. lastSkidMarkPos links the marks: placeMark turns
 * each new copy toward it and then moves it on to the new position.
 */
#include "game/bicycle/skidMarks.h"

#include "game/bicycle/bicycle_code.h"
#include "platform/core/FindOrFault.h"

namespace {
constexpr float kRearMarkScale = 1, kFrontMarkScale = 0.6f;
const platform::Vec3 kAboveGround{0, 0.02f, 0};
}  // namespace

void skidMarks::onStart() { linkToBike = &platform::findOrFault::component<bicycle_code>(gameObject(), "bicycle_code"); }

void skidMarks::onPhysicsStep() {
  const bicycle_code& bike = *linkToBike;
  const platform::WheelCollider& rear = *bike.coll_rearWheel;
  const platform::WheelCollider& front = *bike.coll_frontWheel;
  // The rear wheel is judged by its sideways stiffness, the front one by its brake torque alone.
  markUnder(rear, rear.sidewaysFriction.stiffness < kSlidingStiffness, kRearMarkScale);
  markUnder(front, front.brakeTorque >= bike.frontBrakePower, kFrontMarkScale);
}

void skidMarks::markUnder(const platform::WheelCollider& wheel, bool skidding, float scale) {
  if (!skidding || linkToBike->bikeSpeed <= kStandingKmh) return;
  hit = wheel.groundHit();
  if (hit) placeMark(hit->point, scale);
}

// The first mark of a chain only seeds it.
void skidMarks::placeMark(const platform::Vec3& contact, float scale) {
  // The lift also keeps a contact at the world origin from being stored as zero, which would read
  // as no mark yet.
  skidMarkPos = contact + kAboveGround;
  // The template is scaled before it is copied, so the new mark takes over the size.
  skidMarkDecal->setLocalScale({scale, scale, scale});
  if (lastSkidMarkPos != platform::Vec3(0, 0, 0)) {
    relativePos = lastSkidMarkPos - skidMarkPos;
    platform::Transform& mark = world().instantiate(skidMarkDecal->gameObject()).transform();
    mark.setPosition(skidMarkPos);
    mark.lookAt(skidMarkPos + relativePos);
    rotationToLastSkidmark = mark.rotation();
  }
  lastSkidMarkPos = skidMarkPos;
}

void skidMarks::describe(platform::TypeBuilder<skidMarks>& t) {
  t.field("linkToBike", &skidMarks::linkToBike)
      .field("skidMarkDecal", &skidMarks::skidMarkDecal)
      .field("skidMarkPos", &skidMarks::skidMarkPos)
      .field("rotationToLastSkidmark", &skidMarks::rotationToLastSkidmark)
      .field("lastSkidMarkPos", &skidMarks::lastSkidMarkPos)
      .field("relativePos", &skidMarks::relativePos);
}
