// Level 6, the bicycle race: once the start light turns green and the bicycle controls show, ride
// flat out through the course's arches one after the other, easing off in the bend, and over the
// finish line ahead of the two riders; then brake to a stop and wait for the outcome. Asked to
// lose, it rides the same line on the stick alone, which leaves it third behind the riders.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"
#include "app/autoplay/levels/Moves.h"

namespace app::autoplayer {

namespace level6 {

constexpr const char* kControls = "Canvas/CycleControl";
constexpr const char* kStick = "Canvas/CycleControl/Level6Buttons/Stick";
constexpr const char* kSprintButton = "Canvas/CycleControl/Level6Buttons/SprintButton";
constexpr const char* kFrontWheel = "Levels/Level7/rigid_bike/coll_front_wheel/wheel_front";
constexpr const char* kRearWheel = "Levels/Level7/rigid_bike/coll_rear_wheel/wheel_rear";
// The arches over the road, in riding order; the last is the finish.
constexpr std::array<const char*, 6> kArches = {"Levels/Level7/Course/Gate1", "Levels/Level7/Course/Gate2",
                                                "Levels/Level7/Course/Gate3", "Levels/Level7/Course/Split",
                                                "Levels/Level7/Course/Gate4", "Levels/Level7/Finish"};

// Loading, intro and the start cutscene take about 30 s, the race about 35 s, the podium 11 s.
constexpr double kLimit = 200;
// The heading error, in degrees, at which the stick is held fully to one side.
constexpr float kFullSteerDegrees = 25;
// The rider sprints while pointing at the arch and pedals with the stick in a turn: it lets go of
// Sprint beyond the first heading error, in degrees, and takes it again below the second, so it
// does not tap the button at every wobble.
constexpr float kSprintOffDegrees = 15;
constexpr float kSprintOnDegrees = 6;
// Past the finish the rider brakes until the bicycle moves less than this a frame.
constexpr float kStoppedStep = 0.002f;
// Inputs closer than this to the last one sent are not sent again.
constexpr float kInputStep = 0.05f;

float cross(platform::Vec2 a, platform::Vec2 b) { return a.x * b.y - a.y * b.x; }

// An arch as the rider sees it: its two posts on the ground.
struct Arch {
  platform::Vec2 left, right;
  platform::Vec2 middle() const { return (left + right) * 0.5f; }
  // Which side of the line between the posts a point is on.
  bool ahead(platform::Vec2 at) const { return cross(right - left, at - left) < 0; }
};

std::optional<Arch> archAt(const Driver& d, const char* path) {
  auto left = d.position(std::string(path) + "/PostLeft"), right = d.position(std::string(path) + "/PostRight");
  if (!left || !right) return std::nullopt;
  return Arch{onGround(*left), onGround(*right)};
}

class Level6 : public LevelStrategy {
public:
  void play(Driver& d, Goal goal) override {
    mayFlatOut_ = goal == Goal::Win;
    next_ = 0;
    last_.reset();
    playUntilOutcome(d, kLimit, [&] { ride(d); });
    release(d);
  }

private:
  // One frame's riding: wait for the start, then steer through the next arch; past the finish, stop.
  void ride(Driver& d) {
    if (d.shown(paths::kObjectiveOk)) d.tap(paths::kObjectiveOk);
    auto front = d.position(kFrontWheel), rear = d.position(kRearWheel);
    if (!front || !rear || (next_ == 0 && !d.shown(kControls))) return;
    if (next_ == kArches.size()) {
      stop(d, onGround(*front));
      return;
    }
    std::optional<Arch> arch = archAt(d, kArches[next_]);
    if (!arch) return;
    if (!arch->ahead(onGround(*front))) {
      ++next_;
      return;
    }
    float error = turnDegrees(onGround(*front) - onGround(*rear), arch->middle() - onGround(*front));
    float off = std::abs(error);
    sprint(d, mayFlatOut_ && (sprinting_ ? off < kSprintOffDegrees : off < kSprintOnDegrees));
    push(d, {std::clamp(error / kFullSteerDegrees, -1.0f, 1.0f), 1});
  }

  // Brakes straight ahead until the bicycle stands, then lets go.
  void stop(Driver& d, platform::Vec2 at) {
    bool moving = !last_ || glm::length(at - *last_) > kStoppedStep;
    last_ = at;
    sprint(d, false);
    push(d, {0, moving ? -1.0f : 0.0f});
  }

  void sprint(Driver& d, bool on) {
    if (on == sprinting_) return;
    d.holdButton(kSprintButton, on);
    sprinting_ = on;
  }

  void release(Driver& d) {
    sprint(d, false);
    push(d, {0, 0});
  }

  // Moves the stick toward `deflection` (steering, pedal) when that moves it visibly, or lets go.
  void push(Driver& d, platform::Vec2 deflection) {
    const bool letGo = deflection == platform::Vec2(0, 0) && stick_ != platform::Vec2(0, 0);
    if (glm::length(deflection - stick_) < kInputStep && !letGo) return;
    d.stick(kStick, deflection);
    stick_ = deflection;
  }

  std::size_t next_ = 0;
  platform::Vec2 stick_{0, 0};
  bool mayFlatOut_ = true;
  bool sprinting_ = false;
  std::optional<platform::Vec2> last_;
};

}  // namespace level6

std::unique_ptr<LevelStrategy> makeLevel6() { return std::make_unique<level6::Level6>(); }

}  // namespace app::autoplayer
