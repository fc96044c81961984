// Level 0, the hurdles race on the school track. The races on foot of levels 0 and 9 play alike:
// close the objective, wait for the controls, run down its own lane toward the next hurdle in it
// (steering by where the camera looks from), tap JUMP a few strides before each hurdle, let go of
// the stick once over the finish line and wait for the outcome.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"
#include "app/autoplay/levels/Moves.h"
#include "platform/core/Math.h"

namespace app::autoplayer {

namespace level0 {

constexpr const char* kLevel4 = "Levels/Level4";
constexpr const char* kLevel4Runner = "raceMainPlayer";

// Below the level object.
constexpr const char* kJumpButton = "/Canvas/Controls/JumpButton";
constexpr const char* kStick = "/Canvas/Controls/Stick";
constexpr const char* kFinish = "/Track/FinishPaint";
// The hurdles of the player's lane, in the order they come.
constexpr const char* kHurdles[] = {"/Track/Hurdle1Lane1", "/Track/Hurdle2Lane1"};

constexpr const char* kCamera = "PlayerCamera";

// The runner takes off this close to a hurdle: a running jump clears it from about 1.8 m to 4.9 m
// out; one stopped at the hurdle clears it from a standing jump.
constexpr float kTakeOff = 3.2f;
// How far ahead the runner aims along the lane.
constexpr float kLookAhead = 10;
// The start sequence hands over about 30 s after the gameplay scene loads; the race lasts well
// under a minute and its report comes 14 s after the line.
constexpr double kStartLimit = 60;
constexpr double kRaceLimit = 120;
constexpr double kOutcomeLimit = 30;

class FootRace : public LevelStrategy {
public:
  FootRace(const std::string& levelObject, const std::string& runner)
      : level_(levelObject), runner_(levelObject + "/" + runner) {}

  void play(Driver& d, Goal) override {
    if (!d.runUntil([&] { return d.shown(runner_); }, kStartLimit)) return;
    if (d.shown(paths::kObjectiveOk)) d.tap(paths::kObjectiveOk);
    const auto finish = d.position(level_ + kFinish);
    if (!finish) return;
    hurdle_ = 0;
    d.runUntil([&] { return runOn(d, *finish); }, kRaceLimit);
    steer(d, 0, 0);
    waitForOutcome(d, kOutcomeLimit);
  }

private:
  // One frame of the run; true once over the line.
  bool runOn(Driver& d, platform::Vec3 finish) {
    const auto at = d.position(runner_);
    if (!at || at->z > finish.z) return true;
    const auto hurdle = nextHurdle(d, *at);
    if (hurdle) jumpIfDue(d, *at, *hurdle);
    aim(d, *at, hurdle ? hurdle->x : finish.x);
    return false;
  }

  // The first hurdle of the lane that is still ahead of the runner, if any.
  std::optional<platform::Vec3> nextHurdle(Driver& d, platform::Vec3 at) {
    for (; hurdle_ < std::size(kHurdles); ++hurdle_)
      if (const auto hurdle = d.position(level_ + kHurdles[hurdle_]); hurdle && hurdle->z >= at.z) return hurdle;
    return std::nullopt;
  }

  void jumpIfDue(Driver& d, platform::Vec3 at, platform::Vec3 hurdle) {
    const float gap = hurdle.z - at.z;
    if (gap <= kTakeOff && d.shown(level_ + kJumpButton)) d.tap(level_ + kJumpButton);
  }

  // Pushes the stick toward a point `kLookAhead` down the track on the lane line `laneX`, as seen
  // from the camera behind the runner.
  void aim(Driver& d, platform::Vec3 at, float laneX) {
    const platform::Vec3 wanted = glm::normalize(platform::Vec3{laneX - at.x, 0, kLookAhead});
    const platform::Vec2 push = stickToward(at, d.position(kCamera), wanted);
    steer(d, push.y, push.x);
  }

  // Moves the stick only when the push changes by a visible amount.
  void steer(Driver& d, float vertical, float horizontal) {
    const float v = std::round(vertical * 100) / 100, h = std::round(horizontal * 100) / 100;
    if (v != vertical_ || h != horizontal_) d.stick(level_ + kStick, {h, v});
    vertical_ = v;
    horizontal_ = h;
  }

  std::string level_, runner_;
  std::size_t hurdle_ = 0;  // the first hurdle not yet behind the runner
  float vertical_ = 0, horizontal_ = 0;
};

}  // namespace level0

std::unique_ptr<LevelStrategy> makeFootRace(const std::string& levelObject, const std::string& runner) {
  return std::make_unique<level0::FootRace>(levelObject, runner);
}

std::unique_ptr<LevelStrategy> makeLevel0() { return makeFootRace(level0::kLevel4, level0::kLevel4Runner); }

}  // namespace app::autoplayer
