#pragma once
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

// The splash scene's controller: shows the splash picture, then hands over to the menu after
// 14 seconds of game time and starts the ad networks.
class Splash : public platform::Component {
public:
  platform::Ref<platform::Image> SplashImage;
  std::shared_ptr<const platform::Sprite> splashSprite;

  void onStart() override;

  static void describe(platform::TypeBuilder<Splash>& t) {
    t.field("SplashImage", &Splash::SplashImage).field("splashSprite", &Splash::splashSprite);
  }

private:
  platform::Sequence handOver();
};
