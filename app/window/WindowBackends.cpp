/*
 * Makes the window's device, rate prompt and sound output. The caller owns what is returned, while
 * plain pointers to the device and the prompt are kept for the accessors, so these need the
 * matching make call first and hold only as long as the caller keeps the objects.
 */
#include "app/window/WindowBackends.h"

#include "platform/audio/SdlAudioOutput.h"
#include "platform/core/World.h"
#include "platform/device/SdlDevice.h"
#include "platform/services/WindowRatePopup.h"

namespace app {

std::unique_ptr<platform::HeadlessDevice> WindowBackends::makeDevice(platform::World& world, const GameOptions& o) {
  auto device = std::make_unique<platform::SdlDevice>(world, o.profile, width_, height_);
  sdlDevice_ = device.get();
  return device;
}

std::unique_ptr<platform::HeadlessRatePopup> WindowBackends::makeRatePopup(platform::World& world) {
  auto popup = std::make_unique<platform::WindowRatePopup>(world.trace());
  ratePopup_ = popup.get();
  return popup;
}

std::unique_ptr<platform::AudioOutput> WindowBackends::audioOutput(platform::World& world) {
  if (auto device = platform::SdlAudioOutput::open(world.assetRoot())) return device;
  return HeadlessBackends::audioOutput(world);
}

}  // namespace app
