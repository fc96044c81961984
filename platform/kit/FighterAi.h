#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {

class Health;
class MeleeFighter;

// Fights with the MeleeFighter on its object against the first live fighter tagged with that
// fighter's targetTag: turns toward it at `turnSpeed` degrees a second, walks up at `moveSpeed`
// until it stands within `closeIn` of its reach, and strikes, waiting `attackPause` plus up to
// `pauseSpread` seconds (at random) from one strike to the next. Against each strike aimed at it it
// blocks with chance `blockChance`, for as long as that strike winds up. It stops once either side
// has fallen. `speedParameter` names the figure's Animator float for its walking speed, when set.
class FighterAi : public Component {
public:
  float moveSpeed = 2;
  float turnSpeed = 360;
  float closeIn = 0.8f;
  float attackPause = 1.5f;
  float pauseSpread = 1;
  float blockChance = 0.35f;
  std::string speedParameter;

  void onFrame() override;

  static void describe(TypeBuilder<FighterAi>& t) {
    t.field("moveSpeed", &FighterAi::moveSpeed)
        .field("turnSpeed", &FighterAi::turnSpeed)
        .field("closeIn", &FighterAi::closeIn)
        .field("attackPause", &FighterAi::attackPause)
        .field("pauseSpread", &FighterAi::pauseSpread)
        .field("blockChance", &FighterAi::blockChance)
        .field("speedParameter", &FighterAi::speedParameter);
  }

private:
  MeleeFighter& fighter() const;
  Health* opponent(const MeleeFighter& self);
  void approach(MeleeFighter& self, const Health& foe, float dt);
  void guard(MeleeFighter& self, const Health& foe);
  void strike(MeleeFighter& self, const Health& foe, float dt);
  void halt(MeleeFighter& self);

  Ref<Health> opponent_;
  float pauseLeft_ = 0;
  int strikeSeen_ = 0;
  bool guarding_ = false;
};

}  // namespace platform
