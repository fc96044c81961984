#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// Moves its object straight toward the target every frame, at most `speed` units a second,
// stopping on the target. A negative speed is a fault naming the field; the object stays put.
class MoveToTarget : public platform::Component {
public:
  platform::Ref<platform::Transform> target;
  float speed = 0;

  void onFrame() override;

  // `from` moved toward `to` by at most `maxStep`, never past it.
  static platform::Vec3 towards(const platform::Vec3& from, const platform::Vec3& to, float maxStep);

  static void describe(platform::TypeBuilder<MoveToTarget>& t) {
    t.field("target", &MoveToTarget::target).field("speed", &MoveToTarget::speed);
  }
};
