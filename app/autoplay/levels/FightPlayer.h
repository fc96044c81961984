#pragma once
// How the built-in player fights a one-on-one fight, as a person with the fight controls would:
// it walks up to the opponent with the stick, holds ATTACK, and holds BLOCK instead for as long as
// the opponent's raised fist shows a strike on its way. It reads only what is on screen: where the
// two fighters and the camera stand, the opponent's fist and the opponent's health points.
#include <cmath>
#include <optional>

#include "app/autoplay/Driver.h"
#include "app/autoplay/LevelStrategy.h"
#include "app/autoplay/ScenePaths.h"
#include "platform/core/Math.h"
#include "platform/kit/Heading.h"

namespace app::autoplayer {

// Where a fight level shows what the player watches, by object path.
struct FightView {
  const char* player;          // the player's fighter
  const char* opponent;        // the opponent's fighter
  const char* opponentFist;    // shown while the opponent's strike winds up
  const char* opponentPoints;  // the opponent's health points
  const char* stick;           // the on-screen stick the player walks with
};

class FightPlayer : public LevelStrategy {
public:
  explicit FightPlayer(FightView view) : view_(view) {}

  void play(Driver& d, Goal goal) override {
    sawPoints_ = false;
    fistSince_.reset();
    if (!d.runUntil([&] { return d.shown(view_.player); }, kStartLimit)) return;
    if (d.shown(paths::kObjectiveOk)) d.tap(paths::kObjectiveOk);
    if (goal == Goal::Lose) {
      waitForOutcome(d, kFightLimit);
      return;
    }
    d.runUntil([&] { return step(d); }, kFightLimit);
    letGo(d);
    waitForOutcome(d, kClosingLimit);
  }

private:
  // The fight controls a person has: the stick and the two buttons.
  static constexpr const char* kAttack = "Canvas/FightControl/Attack";
  static constexpr const char* kBlock = "Canvas/FightControl/Block";
  static constexpr const char* kCamera = "PlayerCamera";
  // The fighters walk in after the loading cover, the intro and the start cutscene; a fight is
  // over well within its level's countdown; the closing shot runs 7 s before the outcome screen.
  static constexpr double kStartLimit = 60;
  static constexpr double kFightLimit = 150;
  static constexpr double kClosingLimit = 15;
  // Close enough to strike (the player's reach is 1.6 m) and facing the opponent within this
  // angle; farther off the player walks at full stick, closer it only turns.
  static constexpr float kStrikingDistance = 1.2f;
  static constexpr float kFacingCos = 0.9f;  // about 25 degrees
  static constexpr float kTurningStick = 0.25f;
  // A person starts to block about a fifth of a second after the fist goes up.
  static constexpr double kReaction = 0.2;

  // One frame of the fight; true once it is over: the opponent is down, the fight's display has
  // gone (the closing shot took over) or an outcome shows.
  bool step(Driver& d) {
    if (outcomeShown(d)) return true;
    std::optional<int> points = d.number(view_.opponentPoints);
    if (points == 0 || (sawPoints_ && !points)) return true;
    sawPoints_ = sawPoints_ || points.has_value();
    auto me = d.position(view_.player), foe = d.position(view_.opponent), camera = d.position(kCamera);
    if (!me || !foe || !camera) return false;
    steer(d, *me, *foe, *camera);
    bool strikeComing = seen(d.shown(view_.opponentFist), d.now());
    hold(d, kBlock, strikeComing, blocking_);
    hold(d, kAttack, !strikeComing, attacking_);
    return false;
  }

  // Stick toward the opponent, forward and right as the camera looks.
  void steer(Driver& d, const platform::Vec3& me, const platform::Vec3& foe, const platform::Vec3& camera) {
    platform::Vec3 ahead = platform::flattened(me - camera), toward = platform::flattened(foe - me);
    float distance = glm::length(toward);
    if (glm::length(ahead) < 1e-3f || distance < 1e-3f) return;
    ahead = glm::normalize(ahead);
    toward /= distance;
    platform::Vec3 right{ahead.z, 0, -ahead.x};
    float facing = glm::dot(ahead, toward);
    float push = distance > kStrikingDistance ? 1 : (facing < kFacingCos ? kTurningStick : 0);
    pushStick(d, glm::dot(right, toward) * push, facing * push);
  }

  // Whether the fist has been up for a person's reaction time by `now`.
  bool seen(bool fistUp, double now) {
    if (!fistUp) fistSince_.reset();
    else if (!fistSince_) fistSince_ = now;
    return fistSince_ && now - *fistSince_ >= kReaction;
  }

  void letGo(Driver& d) {
    hold(d, kBlock, false, blocking_);
    hold(d, kAttack, false, attacking_);
    pushStick(d, 0, 0);
  }

  // Presses or lets go of a button only when that changes, as a finger would.
  static void hold(Driver& d, const char* button, bool down, bool& held) {
    if (down == held) return;
    d.holdButton(button, down);
    held = down;
  }
  // Moves the stick only by a visible amount (a tenth), so the input stays a few lines a second.
  void pushStick(Driver& d, float horizontal, float vertical) {
    const float h = std::round(horizontal * 10) / 10, v = std::round(vertical * 10) / 10;
    if (h == horizontal_ && v == vertical_) return;
    d.stick(view_.stick, {h, v});
    horizontal_ = h;
    vertical_ = v;
  }

  FightView view_;
  bool sawPoints_ = false;
  std::optional<double> fistSince_;
  bool attacking_ = false;
  bool blocking_ = false;
  float vertical_ = 0;
  float horizontal_ = 0;
};

}  // namespace app::autoplayer
