#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

class bicycle_code;

// Drops skid-mark decals where the sliding rear wheel or the fully braked front wheel touches the
// ground, each one turned toward the mark before it. Both wheels share one chain of marks.
class skidMarks : public platform::Component {
public:
  platform::Ref<bicycle_code> linkToBike;
  platform::Ref<platform::Transform> skidMarkDecal;  // the template
  std::optional<platform::WheelHit> hit;
  platform::Vec3 skidMarkPos{0, 0, 0};
  platform::Quat rotationToLastSkidmark{1, 0, 0, 0};
  platform::Vec3 lastSkidMarkPos{0, 0, 0};  // zero: no mark yet
  platform::Vec3 relativePos{0, 0, 0};

  void onStart() override;
  void onPhysicsStep() override;

  static void describe(platform::TypeBuilder<skidMarks>& t);

private:
  void markUnder(const platform::WheelCollider& wheel, bool skidding, float scale);
  void placeMark(const platform::Vec3& contact, float scale);
};
