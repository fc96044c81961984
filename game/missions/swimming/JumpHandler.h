#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The jump button's cool-down: each press hides the button for 15 s of game time. The jump itself
// is the on-foot controller's.
class JumpHandler : public platform::Component {
public:
  platform::Ref<platform::GameObject> _jumpbtn;
  static inline platform::Ref<JumpHandler> _Jhandler;  // the last started one

  void onStart() override { _Jhandler = this; }
  void disablebtn();
  platform::Sequence stopbtn();

  static void describe(platform::TypeBuilder<JumpHandler>& t) {
    t.field("_jumpbtn", &JumpHandler::_jumpbtn).method("disablebtn", &JumpHandler::disablebtn);
  }
};
