#pragma once
#include <SDL.h>

#include <optional>

#include "app/window/UiPlacement.h"
#include "platform/render/UiFrame.h"
#include "platform/services/HeadlessAdNetwork.h"

namespace app {

// What the window shows while a rewarded ad plays: a dark panel over the game with a title, a
// countdown of the video's seconds and a close button. The countdown reaching 0 is a watched ad;
// the close button, Escape or the pad's B before that a closed one.
class VideoStandIn {
public:
  static constexpr double kSeconds = 15;

  void open(platform::RewardedAd ad);
  bool isOpen() const { return open_; }
  // The outcome once `realStep` more seconds run the countdown out.
  std::optional<platform::AdOutcome> advance(double realStep);
  // The outcome when the player closes it with this event.
  std::optional<platform::AdOutcome> handle(const SDL_Event& event, const UiPlacement& box);
  // Adds it over the frame, and keeps where its close button lies for the events that follow.
  void draw(platform::UiFrame& frame);

private:
  std::optional<platform::AdOutcome> end(platform::AdOutcome outcome);

  bool open_ = false;
  platform::RewardedAd ad_ = platform::RewardedAd::Video;
  double left_ = 0;
  platform::Rect closeAt_;  // the close button as last drawn, in UI pixels
};

}  // namespace app
