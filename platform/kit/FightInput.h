#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

// Lets the player fight with the MeleeFighter on its object: pressing `attackKey` strikes, even a
// tap that presses and lets go within one frame, and holding it strikes again whenever the fighter
// is ready; holding `blockKey` blocks. Keyboard and touch-control keys count alike.
class FightInput : public Component {
public:
  std::string attackKey = "F";
  std::string blockKey = "B";

  void onFrame() override;

  static void describe(TypeBuilder<FightInput>& t) {
    t.field("attackKey", &FightInput::attackKey).field("blockKey", &FightInput::blockKey);
  }
};

}  // namespace platform
