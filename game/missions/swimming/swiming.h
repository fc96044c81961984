#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// A swimmer of the swimming races: the swim button sets it going along its path (its own
// PathFollower) and ends any time freeze; the race is decided at the finish.
class swiming : public platform::Component {
public:
  platform::Ref<platform::GameObject> swimpanal;  // prompts the player to swim

  void Onswim();
  // Treading water.
  void Ofswim();

  static void describe(platform::TypeBuilder<swiming>& t) {
    t.field("swimpanal", &swiming::swimpanal).method("Onswim", &swiming::Onswim).method("Ofswim", &swiming::Ofswim);
  }
};
