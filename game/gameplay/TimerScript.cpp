/*
 * Counts a level's time down in a chain of short sequences and watches for its end in the late
 * frame. At half a second left, stopTimer breaks the chain and the offer opens; from then on the
 * late frame fills the spinner, unless stopSpinner holds it, and a full spinner reports the level
 * failed. The gameplay controller's grantExtraTime adds time and starts the chain again.
 */
#include "game/gameplay/TimerScript.h"

#include <cmath>
#include <fmt/format.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr float kOfferAt = 0.5f;
constexpr float kSpinnerStep = 0.004f;
constexpr float kSpinnerFull = 0.99f;
}  // namespace

std::string TimerScript::label(float seconds) {
  // 125.4 seconds gives 2 whole minutes and a rest of 5.4, shown as 02:05.
  auto minutes = static_cast<long>(std::floor(seconds / 60));
  long rest = std::lround(std::fmod(seconds, 60.0f));
  return fmt::format("Time Left: {:02}:{:02}", minutes, rest);
}

void TimerScript::onStart() { startSequence(StartCoundownTimer(), "StartCoundownTimer"); }

platform::Sequence TimerScript::StartCoundownTimer() {
  if (stopTimer) co_return;
  time -= Component::time().delta();
  co_await platform::wait(0.01);
  timerText->setText(label(time));
  if (time < 10) timerText->color = platform::kRed;
  startSequence(StartCoundownTimer(), "StartCoundownTimer");
}

void TimerScript::onLateFrame() {
  GameplayScript_Handler& controller = *GameplayScript_Handler::gsh;
  if (time <= kOfferAt && !stopTimer) {
    stopTimer = true;
    controller.rewardedAd->setActive(true);
  }
  if (!stopTimer) return;
  platform::Image& spinner = *controller.spinnerImage;
  // An empty spinner takes about 248 frames to pass 0.99.
  if (!stopSpinner) spinner.setFillAmount(spinner.fillAmount() + kSpinnerStep);
  if (spinner.fillAmount() > kSpinnerFull) {
    controller.levelFail_CompleteStatusEvent(false);
    gameObject().setActive(false);
  }
}
