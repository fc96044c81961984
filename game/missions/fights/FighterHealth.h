#pragma once
#include "platform/core/Registry.h"
#include "platform/kit/Health.h"

// A fighter's health that ends the fight when the fighter falls: the opponent falling closes the
// fight level through AllFunctions, the player falling fails the level at once.
class FighterHealth : public platform::Health {
public:
  static void describe(platform::TypeBuilder<FighterHealth>& t) { describeHealth(t); }

protected:
  void fall(FallCause cause) override;

private:
  bool isPlayer() const;
  // Closes the fight of the stored level (1, 8 or 5); other levels have none to close.
  void endFightOfLevel();
  // A health found at or below 0 without a set closes the fight of level 1.
  void fallFoundOnAsking();
};
