/*
 * Runs the countdown of a rewarded ad and reports how it ended. After open(), either advance() or
 * handle() yields one outcome; end() then clears the open flag, so both return nothing until the
 * next open(). draw() sets the rectangle that handle() tests clicks against.
 */
#include "app/window/VideoStandIn.h"

#include <fmt/format.h>

#include <cmath>

#include "app/window/OverlayStyle.h"

namespace app {

using platform::AdOutcome;

void VideoStandIn::open(platform::RewardedAd ad) {
  open_ = true;
  ad_ = ad;
  left_ = kSeconds;
}

std::optional<AdOutcome> VideoStandIn::advance(double realStep) {
  if (!open_) return std::nullopt;
  left_ -= realStep;
  // Steps rarely land on zero exactly: 0.1 s left and a step of 0.25 gives -0.15, which still
  // counts as watched.
  return left_ <= 0 ? end(AdOutcome::Watched) : std::nullopt;
}

std::optional<AdOutcome> VideoStandIn::handle(const SDL_Event& e, const UiPlacement& box) {
  if (!open_) return std::nullopt;
  const bool closeKey = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE;
  const bool closePad = e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_B;
  const bool closeClick = e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                          closeAt_.contains(box.toUi(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
  return closeKey || closePad || closeClick ? end(AdOutcome::Closed) : std::nullopt;
}

std::optional<AdOutcome> VideoStandIn::end(AdOutcome outcome) {
  open_ = false;
  return outcome;
}

void VideoStandIn::draw(platform::UiFrame& f) {
  if (!open_) return;
  using namespace overlay;
  const float w = f.referenceWidth, h = f.referenceHeight;
  const char* title = ad_ == platform::RewardedAd::Video ? "Rewarded video" : "Rewarded interstitial";
  // Rounded up, so 14.2 s left reads 15 and the text does not reach 0 while time remains.
  const int seconds = static_cast<int>(std::ceil(left_));
  // UI pixels count from the bottom left, so this is the top right corner, 30 pixels in from both
  // edges.
  closeAt_ = {w - 90, h - 90, 60, 60};
  panel(f, {0, 0, w, h}, kDark);
  text(f, {0, h * 0.55f, w, 80}, title, 56, kLight);
  text(f, {0, h * 0.38f, w, 60}, fmt::format("Your reward in {} s", seconds), 36, kLight);
  button(f, closeAt_, "X");
}

}  // namespace app
