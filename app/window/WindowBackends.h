#pragma once
#include "app/HeadlessBackends.h"

namespace platform {
class SdlDevice;
class WindowRatePopup;
}  // namespace platform

namespace app {

// The backends of the game in a window: the device is the window's (SdlDevice, its screen the
// window's size) and sound plays on the default audio device (silent when none opens);
// analytics, ad networks and the more-apps page are the headless ones, and the rate prompt the
// headless one that also asks the window for its dialog.
class WindowBackends : public HeadlessBackends {
public:
  WindowBackends(int windowWidth, int windowHeight) : width_(windowWidth), height_(windowHeight) {}

  std::unique_ptr<platform::HeadlessDevice> makeDevice(platform::World& world, const GameOptions& options) override;
  std::unique_ptr<platform::HeadlessRatePopup> makeRatePopup(platform::World& world) override;
  std::unique_ptr<platform::AudioOutput> audioOutput(platform::World& world) override;
  // Set by provideServices.
  platform::SdlDevice& sdlDevice() const { return *sdlDevice_; }
  platform::WindowRatePopup& ratePopup() const { return *ratePopup_; }

private:
  int width_, height_;
  platform::SdlDevice* sdlDevice_ = nullptr;
  platform::WindowRatePopup* ratePopup_ = nullptr;
};

}  // namespace app
