#pragma once
#include <SDL.h>

#include <vector>

#include "app/InputScript.h"
#include "app/window/RateDialog.h"
#include "app/window/UiPlacement.h"
#include "app/window/VideoStandIn.h"

namespace platform {
class HeadlessAdNetworks;
class WindowRatePopup;
}  // namespace platform

namespace app {

// The ad screens a player answers in the window: the rewarded-ad stand-in, opened when a network
// waits for a player's outcome, and the rate dialog, opened when the game asks for the prompt.
// While one is open it takes the player's input. The outcome the player gives an ad becomes the
// runner's ad-outcome action, so that a recording replays it.
class AdScreens {
public:
  AdScreens(const platform::HeadlessAdNetworks& networks, platform::WindowRatePopup& ratePopup)
      : networks_(networks), ratePopup_(ratePopup) {}

  // The ad-outcome action that lets the networks wait for the player's outcomes.
  static InputAction playerDecides();

  // Opens what the game asked for since the last frame.
  void follow();
  bool takesInput() const { return video_.isOpen() || rate_.isOpen(); }
  void handle(const SDL_Event& event, const UiPlacement& box, std::vector<InputAction>& out);
  // Runs the video's countdown on by `realStep` seconds.
  void advance(double realStep, std::vector<InputAction>& out);
  void draw(platform::UiFrame& frame);

private:
  static void report(std::optional<platform::AdOutcome> outcome, std::vector<InputAction>& out);

  const platform::HeadlessAdNetworks& networks_;
  platform::WindowRatePopup& ratePopup_;
  VideoStandIn video_;
  RateDialog rate_;
};

}  // namespace app
