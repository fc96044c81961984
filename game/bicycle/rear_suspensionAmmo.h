#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// The rear shock absorber: points at its target and stretches its spring with the swing arm.
class rear_suspensionAmmo : public platform::Component {
public:
  platform::Ref<platform::Transform> target;
  platform::Ref<platform::Transform> ammoSpring;
  platform::Ref<platform::Transform> pendulumAngle;  // the swing arm, read

  void onFrame() override {
    transform().lookAt(target->position());
    ammoSpring->setLocalScale({1, pendulumAngle->localRotation().x * -5 + 0.5f, 1});
  }

  static void describe(platform::TypeBuilder<rear_suspensionAmmo>& t) {
    t.field("target", &rear_suspensionAmmo::target)
        .field("ammoSpring", &rear_suspensionAmmo::ammoSpring)
        .field("pendulumAngle", &rear_suspensionAmmo::pendulumAngle);
  }
};
