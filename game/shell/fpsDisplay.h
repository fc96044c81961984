#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// A frame-time overlay at the top left of the screen: "16.7 ms (60 fps)", smoothed over frames.
// It measures real frame time, so slow motion and frozen game time do not distort it.
class fpsDisplay : public platform::Component {
public:
  float deltaTime = 0;

  void onFrame() override;
  void onGuiPass() override;

  // The overlay's text for a smoothed frame time; a frame time of 0 reads as 0 fps.
  static std::string text(float deltaTime);

private:
  std::string shown_;
};
