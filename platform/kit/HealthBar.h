#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/kit/Health.h"
#include "platform/ui/Image.h"

namespace platform {

// Shows a fighter's health as the fill amount of an image, every frame.
class HealthBar : public Component {
public:
  Ref<Health> health;
  Ref<Image> bar;

  void onLateFrame() override { bar->setFillAmount(health->fraction()); }

  static void describe(TypeBuilder<HealthBar>& t) { t.field("health", &HealthBar::health).field("bar", &HealthBar::bar); }
};

}  // namespace platform
