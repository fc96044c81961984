#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace platform {

// A camera rig behind its target: after every frame's movement it stands `followDistance` metres
// behind the target's heading and `height` metres above its origin, looking at the point
// `lookHeight` metres above it. With `damping` above 0 it eases there at that rate a second
// instead of jumping; it jumps there when it becomes active. With no target it follows the first
// active object tagged "Player", so that one rig serves whichever player figure is in play, and
// stands still while there is none.
class ThirdPersonCamera : public Component {
public:
  Ref<Transform> target;
  float height = 2;
  float lookHeight = 1.5f;
  float damping = 0;

  float followDistance() const { return followDistance_; }
  // Not below 0.
  void setFollowDistance(float metres);

  void onEnabled() override;
  void onLateFrame() override;

  static void describe(TypeBuilder<ThirdPersonCamera>& t) {
    t.field("target", &ThirdPersonCamera::target)
        .field("followDistance", &ThirdPersonCamera::followDistance_)
        .field("height", &ThirdPersonCamera::height)
        .field("lookHeight", &ThirdPersonCamera::lookHeight)
        .field("damping", &ThirdPersonCamera::damping)
        .method("setFollowDistance", &ThirdPersonCamera::setFollowDistance);
  }

private:
  // The target, else the active player's transform; null when there is neither. The player is
  // searched for only when the one found before no longer qualifies.
  Transform* followed() const;
  void follow(float blend);

  float followDistance_ = 5;
  mutable Ref<GameObject> player_;  // the player found last, kept while it is active and tagged
};

}  // namespace platform
