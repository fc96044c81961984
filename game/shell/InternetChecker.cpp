/*
 * Polls the network every frame and switches the panel to match, so internetPanel must be set.
 */
#include "game/shell/InternetChecker.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"

void InternetChecker::onStart() {
  instance = this;
  world().keepAcrossLoads(gameObject());
}

void InternetChecker::onFrame() { internetPanel->setActive(!world().get<platform::Device>().networkReachable()); }
