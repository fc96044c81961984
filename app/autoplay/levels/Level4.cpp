// Level 4, the swimming race. The swimming races of levels 4 and 7 play alike: close the
// objective, tap SWIM as soon as the swim controls show, tap it again on the reminder that freezes
// the race, and tap it once more should the swimmer stand still while it shows; then watch the
// swimmer reach the far wall and wait for the outcome.
#include <optional>
#include <string>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"
#include "platform/core/Math.h"

namespace app::autoplayer {

namespace level4 {

constexpr const char* kLevel5 = "Levels/Level5";
constexpr const char* kLevel5Swimmer = "swimMainPlayer";

// Below the level object.
constexpr const char* kSwimButton = "/Canvas/SwimControls/SwimPanel/SwimButton";
constexpr const char* kReminder = "/Canvas/SwimControls/SwimPanel/Prompt";

// A person's reaction to what shows up; how long a swimmer may seem to stand before another tap.
constexpr double kReaction = 0.4;
constexpr double kStandingStill = 1.5;
constexpr float kMoving = 0.05f;  // metres in kStandingStill
// The start comes about 22 s into the level; the race takes about half a minute, the podium 14 s.
constexpr double kLimit = 150;

class SwimRace : public LevelStrategy {
public:
  SwimRace(const std::string& levelObject, const std::string& swimmer)
      : swimButton_(levelObject + kSwimButton), reminder_(levelObject + kReminder), swimmer_(levelObject + "/" + swimmer) {}

  void play(Driver& d, Goal) override {
    tapped_ = false;
    still_.reset();
    const double until = d.now() + kLimit;
    while (d.now() < until && !outcomeShown(d)) {
      d.frame();
      if (d.shown(paths::kObjectiveOk)) tapAfterReaction(d, paths::kObjectiveOk);
      if (d.shown(swimButton_) && wantsToSwim(d)) tapAfterReaction(d, swimButton_);
    }
  }

private:

  static void tapAfterReaction(Driver& d, const std::string& path) {
    d.runFor(kReaction);
    if (d.shown(path)) d.tap(path);
    d.frame();
  }

  // Not yet started, reminded, or the swimmer has stood still for a while.
  bool wantsToSwim(Driver& d) {
    if (!tapped_ || d.shown(reminder_)) {
      tapped_ = true;
      return true;
    }
    std::optional<platform::Vec3> at = d.position(swimmer_);
    if (!at) return false;
    if (!still_ || glm::length(*at - *still_) > kMoving) {
      still_ = at;
      stillSince_ = d.now();
      return false;
    }
    if (d.now() - stillSince_ < kStandingStill) return false;
    stillSince_ = d.now();
    return true;
  }

  std::string swimButton_, reminder_, swimmer_;
  bool tapped_ = false;
  std::optional<platform::Vec3> still_;
  double stillSince_ = 0;
};

}  // namespace level4

std::unique_ptr<LevelStrategy> makeSwimRace(const std::string& levelObject, const std::string& swimmer) {
  return std::make_unique<level4::SwimRace>(levelObject, swimmer);
}

std::unique_ptr<LevelStrategy> makeLevel4() { return makeSwimRace(level4::kLevel5, level4::kLevel5Swimmer); }

}  // namespace app::autoplayer
