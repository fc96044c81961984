#pragma once
#include "game/bicycle/bicycle_code.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Shakes the drawn view by `strength` metres for `seconds` when the bicycle crashes. Reads the
// bicycle's crash flag, never changes it; does nothing while the Effects do not draw.
class CrashShake : public platform::Component {
public:
  platform::Ref<bicycle_code> bike;
  float strength = 0.3f;
  float seconds = 0.8f;

  void onLateFrame() override;

  static void describe(platform::TypeBuilder<CrashShake>& t) {
    t.field("bike", &CrashShake::bike).field("strength", &CrashShake::strength).field("seconds", &CrashShake::seconds);
  }

private:
  bool wasCrashed_ = false;
};
