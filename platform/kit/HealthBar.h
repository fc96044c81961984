#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/kit/Health.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

// Shows a fighter's health as the fill amount of an image, every frame, and, when `label` is set,
// as the whole points left (rounded up, never below 0) in that text.
class HealthBar : public Component {
public:
  Ref<Health> health;
  Ref<Image> bar;
  Ref<Text> label;

  void onLateFrame() override {
    bar->setFillAmount(health->fraction());
    if (Text* points = label.get()) points->setText(std::to_string(pointsLeft()));
  }

  static void describe(TypeBuilder<HealthBar>& t) {
    t.field("health", &HealthBar::health).field("bar", &HealthBar::bar).field("label", &HealthBar::label);
  }

private:
  int pointsLeft() const { return static_cast<int>(std::ceil(std::max(health->current(), 0.0f))); }
};

}  // namespace platform
