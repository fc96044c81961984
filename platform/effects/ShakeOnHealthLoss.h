#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/kit/Health.h"

namespace platform {

// Shakes the drawn view by `strength` metres for `seconds` whenever a fighter's health drops: a
// hit landed. Reads the health, never changes it; does nothing while the Effects do not draw.
class ShakeOnHealthLoss : public Component {
public:
  Ref<Health> health;
  float strength = 0.06f;
  float seconds = 0.25f;

  void onLateFrame() override;

  static void describe(TypeBuilder<ShakeOnHealthLoss>& t) {
    t.field("health", &ShakeOnHealthLoss::health)
        .field("strength", &ShakeOnHealthLoss::strength)
        .field("seconds", &ShakeOnHealthLoss::seconds);
  }

private:
  std::optional<float> last_;
};

}  // namespace platform
