#include "app/HeadlessBackends.h"

#include "platform/audio/WavRecorder.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/Settings.h"
#include "platform/services/HeadlessAdNetworks.h"
#include "platform/services/HeadlessAnalytics.h"
#include "platform/services/HeadlessMoreAppsPage.h"
#include "platform/services/HeadlessRatePopup.h"

namespace app {

using platform::World;

void HeadlessBackends::provideServices(World& world, const GameOptions& o) {
  // The world owns the device and this is a borrowed pointer, as is adNetworks_. device() and
  // adNetworks() may be used only after this call and while the world lives.
  device_ = &world.provide(makeDevice(world, o));
  world.alias<platform::Device>(*device_);
  auto& analytics = world.provide(std::make_unique<platform::HeadlessAnalytics>(o.profile, world.trace()));
  world.alias<platform::AnalyticsService>(analytics);
  adNetworks_ = &world.provide(std::make_unique<platform::HeadlessAdNetworks>(world));
  world.alias<platform::AdNetworks>(*adNetworks_);
  auto& ratePopup = world.provide(makeRatePopup(world));
  world.alias<platform::RatePopup>(ratePopup);
  // The link is looked up inside the callback, when the page asks for it, not while the services
  // are being set up.
  auto& moreApps = world.provide(std::make_unique<platform::HeadlessMoreAppsPage>(
      [&world] { return std::vector<std::string>{world.get<platform::Settings>().get("moreAppsLink")}; }, world.trace()));
  world.alias<platform::MoreAppsPage>(moreApps);
}

std::unique_ptr<platform::HeadlessDevice> HeadlessBackends::makeDevice(World& world, const GameOptions& o) {
  return std::make_unique<platform::HeadlessDevice>(world, o.profile);
}

std::unique_ptr<platform::HeadlessRatePopup> HeadlessBackends::makeRatePopup(World& world) {
  return std::make_unique<platform::HeadlessRatePopup>(world.trace());
}

std::unique_ptr<platform::AudioOutput> HeadlessBackends::audioOutput(World& world) {
  if (audioOut_) return std::make_unique<platform::WavRecorder>(world.assetRoot(), *audioOut_);
  return std::make_unique<platform::SilentAudioOutput>();
}

}  // namespace app
