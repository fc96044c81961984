#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The game's analytics facade. Its events reach the analytics service once that service is
// part of the game; until then each call is accepted and sends nothing.
class analytics : public platform::Component {
public:
  inline static platform::Ref<analytics> instance;

  void onAwake() override { instance = this; }
  void Loading() {}
  void Pauselvlbtn() {}
  void Pasue_Restart() {}
  void Complete_Mainmenu() {}

  static void describe(platform::TypeBuilder<analytics>& t) {
    t.method("Loading", &analytics::Loading)
        .method("Pauselvlbtn", &analytics::Pauselvlbtn)
        .method("Pasue_Restart", &analytics::Pasue_Restart)
        .method("Complete_Mainmenu", &analytics::Complete_Mainmenu);
  }
};
