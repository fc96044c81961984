#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

// Lets scene events (a button, an event list) show or hide the object that carries it.
namespace platform {

class ActiveSwitch : public Component {
public:
  void setActive(bool on) { gameObject().setActive(on); }

  static void describe(TypeBuilder<ActiveSwitch>& t) { t.method("setActive", &ActiveSwitch::setActive); }
};

}  // namespace platform
