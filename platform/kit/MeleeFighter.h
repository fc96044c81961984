#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {

class Health;

// Close combat for a figure with a Health. A strike winds up for `windUp` seconds, then hits every
// live fighter tagged `targetTag` within `reach` metres and inside the `arc` (degrees, the whole
// width) ahead of this figure, for `damage`; then it recovers for `recovery` seconds before the
// next strike. While this fighter blocks, facing the striker within its own arc, `blockedShare` of
// a strike's damage gets through. A fighter cannot strike while it blocks nor block while its
// strike winds up; it can raise its guard while it recovers, which still ends only when the
// recovery time is over. A fallen fighter does neither.
// `attackTrigger` and `blockParameter` name the figure's Animator trigger and bool, when set.
// `windUpCue`, when set, is an object shown for as long as a strike winds up (a raised fist), so
// that the other side sees a strike coming and can block it.
class MeleeFighter : public Component {
public:
  std::string targetTag = "Player";
  float reach = 1.6f;
  float arc = 120;
  float damage = 10;
  float windUp = 0.3f;
  float recovery = 0.5f;
  float blockedShare = 0;
  std::string attackTrigger;
  std::string blockParameter;
  Ref<GameObject> windUpCue;

  // Starts a strike when the fighter is ready for one.
  void attack();
  void setBlocking(bool on);
  bool blocking() const { return blocking_; }
  // From the start of a strike to its hit.
  bool windingUp() const { return phase_ == Phase::WindUp; }
  // From the start of a strike to the end of its recovery.
  bool striking() const { return phase_ != Phase::Ready; }
  // Strikes started so far.
  int strikes() const { return strikes_; }
  // Whether a strike begun now would reach `target`.
  bool reaches(const Component& target) const;
  bool down() const;

  void onFrame() override;
  void onDisabled() override;

  static void describe(TypeBuilder<MeleeFighter>& t) {
    t.field("targetTag", &MeleeFighter::targetTag)
        .field("reach", &MeleeFighter::reach)
        .field("arc", &MeleeFighter::arc)
        .field("damage", &MeleeFighter::damage)
        .field("windUp", &MeleeFighter::windUp)
        .field("recovery", &MeleeFighter::recovery)
        .field("blockedShare", &MeleeFighter::blockedShare)
        .field("attackTrigger", &MeleeFighter::attackTrigger)
        .field("blockParameter", &MeleeFighter::blockParameter)
        .field("windUpCue", &MeleeFighter::windUpCue)
        .method("attack", &MeleeFighter::attack)
        .method("setBlocking", &MeleeFighter::setBlocking);
  }

private:
  enum class Phase { Ready, WindUp, Recovery };

  void enter(Phase phase, float seconds);
  void land();
  void hit(Health& target) const;

  Phase phase_ = Phase::Ready;
  float phaseLeft_ = 0;
  bool blocking_ = false;
  int strikes_ = 0;
};

}  // namespace platform
