#pragma once
#include <filesystem>
#include <optional>

#include "app/Game.h"

namespace platform {
class HeadlessDevice;
class HeadlessAdNetworks;
class HeadlessRatePopup;
}  // namespace platform

namespace app {

// The backends of a headless run: the device facts come from the profile and the input script,
// ad networks are local simulations, analytics are recorded in the profile, and nothing is heard
// unless the mix is recorded to a WAV file.
class HeadlessBackends : public Backends {
public:
  explicit HeadlessBackends(std::optional<std::filesystem::path> audioOut = std::nullopt) : audioOut_(std::move(audioOut)) {}

  void provideServices(platform::World& world, const GameOptions& options) override;
  std::unique_ptr<platform::AudioOutput> audioOutput(platform::World& world) override;
  // The device; a front end with a real one gives a headless device that also carries out effects.
  virtual std::unique_ptr<platform::HeadlessDevice> makeDevice(platform::World& world, const GameOptions& options);
  // The rate prompt; a front end that can show a dialog gives one that also asks for it.
  virtual std::unique_ptr<platform::HeadlessRatePopup> makeRatePopup(platform::World& world);

  // Set by provideServices.
  platform::HeadlessDevice& device() const { return *device_; }
  platform::HeadlessAdNetworks& adNetworks() const { return *adNetworks_; }

private:
  std::optional<std::filesystem::path> audioOut_;
  platform::HeadlessDevice* device_ = nullptr;
  platform::HeadlessAdNetworks* adNetworks_ = nullptr;
};

}  // namespace app
