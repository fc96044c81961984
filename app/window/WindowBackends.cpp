#include "app/window/WindowBackends.h"

#include "platform/device/SdlDevice.h"

namespace app {

std::unique_ptr<platform::HeadlessDevice> WindowBackends::makeDevice(platform::World& world, const GameOptions& o) {
  auto device = std::make_unique<platform::SdlDevice>(world, o.profile, width_, height_);
  sdlDevice_ = device.get();
  return device;
}

}  // namespace app
