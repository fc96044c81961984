#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Shows the rate-us button whenever its own object is shown.
class rateushandling : public platform::Component {
public:
  platform::Ref<platform::GameObject> rateusbtn;

  void onEnabled() override { rateusbtn->setActive(true); }

  static void describe(platform::TypeBuilder<rateushandling>& t) { t.field("rateusbtn", &rateushandling::rateusbtn); }
};
