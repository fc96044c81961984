/*
 * Puts the picture on the image and starts a sequence that does the rest while frames go on.
 */
#include "game/shell/Splash.h"

#include "game/shell/AdsInitilizer.h"
#include "platform/core/World.h"

void Splash::onStart() {
  SplashImage->sprite = splashSprite;
  startSequence(handOver(), "handOver");
}

platform::Sequence Splash::handOver() {
  co_await platform::wait(14);
  world().loadScene(1);
  AdsInitilizer::instance->CallAdsNow();
}
