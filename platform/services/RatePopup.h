#pragma once

namespace platform {

// The platform's in-app prompt that asks the player to rate the game.
class RatePopup {
public:
  virtual ~RatePopup() = default;
  virtual void show() = 0;
};

}  // namespace platform
