#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {

class Animation;

// Turns its object about a local axle as a wheel of `radius` metres rolls along with `mover`: by
// the mover's travel along its own forward direction divided by the radius, times `ratio` (a
// crank geared to the wheel turns at a fraction of it; a negative ratio turns the other way, as a
// pedal does to stay level on its crank). Drawing only: it turns while the Animation service
// poses figures (see Animation::setPosing), from the rotation the object woke with, and nothing
// the game reads depends on it.
class TravelSpin : public Component {
public:
  Ref<GameObject> mover;
  float radius = 0.34f;
  float ratio = 1;
  Vec3 axle{1, 0, 0};

  // The turn from the rotation it woke with, in radians (-pi to pi).
  double angle() const { return angle_; }
  // Turns by the mover's travel since the last call; the first call after joining only takes
  // the mover's place. Raises a Fault for an empty mover or a radius that is not above 0.
  void spin();

  void onAwake() override;
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<TravelSpin>& t) {
    t.field("mover", &TravelSpin::mover)
        .field("radius", &TravelSpin::radius)
        .field("ratio", &TravelSpin::ratio)
        .field("axle", &TravelSpin::axle);
  }

private:
  Animation* animation_ = nullptr;  // the service this spin has joined while enabled
  Quat rest_{1, 0, 0, 0};
  Vec3 last_{0, 0, 0};  // the mover's place at the last call
  bool tracking_ = false;  // whether last_ holds it
  double angle_ = 0;
};

}  // namespace platform
