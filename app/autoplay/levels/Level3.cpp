// Level 3, the bicycle checkpoint ride: once the bicycle controls show, hold the joystick's right
// stick to pedal and steer toward the one gate that is shown, gate after gate, until the finish gate
// has been ridden through.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"
#include "app/autoplay/levels/Moves.h"

namespace app::autoplayer {

namespace level3 {

constexpr const char* kControls = "Canvas/CycleControl";
constexpr const char* kMower = "Levels/Level1/Mower";
constexpr const char* kFrontWheel = "Levels/Level1/rigid_bike/coll_front_wheel/wheel_front";
constexpr const char* kRearWheel = "Levels/Level1/rigid_bike/coll_rear_wheel/wheel_rear";
constexpr int kGates = 10;
std::string gatePath(int i) { return fmt::format("Levels/Level1/Gates/Gate{}", i); }

// The start cutscene runs about 35 s before the controls show; the ride itself about 40 s.
constexpr double kLimit = 240;
// The right stick on the 1280 x 720 screen: its centre, and how far from it a full push reaches.
constexpr platform::Vec2 kStickCentre{1110, 160};
constexpr float kStickReach = 130;
// Forward on the stick, short of the top where full pedalling takes over; in a sharp turn the rider
// eases off to keep the bicycle upright; pulled fully back it brakes.
constexpr float kPedal = 0.85f;
constexpr float kTurnPedal = 0.5f;
constexpr float kBrake = -1;
constexpr float kSharpTurnDegrees = 40;
// The heading error, in degrees, at which the stick is held fully to one side.
constexpr float kFullSteerDegrees = 30;
// The rider brakes for the mower while it is this close and this far off straight ahead.
constexpr float kYieldDistance = 9;
constexpr float kYieldDegrees = 70;
// The finger moves only when the stick should move by more than this many pixels.
constexpr float kFingerStep = 4;

class Level3 : public LevelStrategy {
public:
  void play(Driver& d, Goal) override {
    playUntilOutcome(d, kLimit, [&] { ride(d); });
    letGo(d);
  }

private:
  // One frame's riding: the stick toward the shown gate, pulled back while the mower crosses ahead.
  void ride(Driver& d) {
    if (d.shown(paths::kObjectiveOk)) d.tap(paths::kObjectiveOk);
    std::optional<platform::Vec3> gate = shownGate(d);
    auto front = d.position(kFrontWheel), rear = d.position(kRearWheel);
    if (!d.shown(kControls) || !gate || !front || !rear) return letGo(d);
    platform::Vec2 heading{front->x - rear->x, front->z - rear->z};
    float error = turnDegrees(heading, {gate->x - front->x, gate->z - front->z});
    if (mowerAhead(d, *front, heading)) return push(d, {0, kBrake});
    float steer = std::clamp(error / kFullSteerDegrees, -1.0f, 1.0f);
    push(d, {steer, std::abs(error) > kSharpTurnDegrees ? kTurnPedal : kPedal});
  }

  // Holds the right stick at `deflection` (x steers, y pedals or brakes), pressing it down first.
  void push(Driver& d, platform::Vec2 deflection) {
    platform::Vec2 at = kStickCentre + deflection * kStickReach;
    if (finger_ && glm::length(at - *finger_) < kFingerStep) return;
    d.pointer(finger_ ? "drag" : "down", at);
    finger_ = at;
  }

  // Lifts the finger off the stick; off controls that have hidden there is nothing to lift it from.
  void letGo(Driver& d) {
    if (finger_ && d.shown(kControls)) d.pointer("up", *finger_);
    finger_.reset();
  }

  // Whether the groundskeeper's mower is close in front of the bicycle.
  static bool mowerAhead(const Driver& d, const platform::Vec3& front, platform::Vec2 heading) {
    auto mower = d.position(kMower);
    if (!mower) return false;
    platform::Vec2 toMower{mower->x - front.x, mower->z - front.z};
    return std::hypot(toMower.x, toMower.y) < kYieldDistance && std::abs(turnDegrees(heading, toMower)) < kYieldDegrees;
  }

  static std::optional<platform::Vec3> shownGate(const Driver& d) {
    for (int i = 0; i < kGates; ++i)
      if (auto at = d.position(gatePath(i))) return at;
    return std::nullopt;
  }

  std::optional<platform::Vec2> finger_;  // where the finger holds the stick
};

}  // namespace level3

std::unique_ptr<LevelStrategy> makeLevel3() { return std::make_unique<level3::Level3>(); }

}  // namespace app::autoplayer
