#pragma once
#include "app/HeadlessBackends.h"

namespace platform {
class SdlDevice;
}

namespace app {

// The backends of the game in a window: the device is the window's (SdlDevice, its screen the
// window's size) and sound plays on the default audio device (silent when none opens);
// analytics, ad networks, the rate prompt and the more-apps page are the headless ones.
class WindowBackends : public HeadlessBackends {
public:
  WindowBackends(int windowWidth, int windowHeight) : width_(windowWidth), height_(windowHeight) {}

  std::unique_ptr<platform::HeadlessDevice> makeDevice(platform::World& world, const GameOptions& options) override;
  std::unique_ptr<platform::AudioOutput> audioOutput(platform::World& world) override;
  // Set by provideServices.
  platform::SdlDevice& sdlDevice() const { return *sdlDevice_; }

private:
  int width_, height_;
  platform::SdlDevice* sdlDevice_ = nullptr;
};

}  // namespace app
