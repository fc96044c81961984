#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Hides its own object 4 seconds of game time after its scene started.
class load : public platform::Component {
public:
  void onStart() override;
  void NOW();

  static void describe(platform::TypeBuilder<load>& t) { t.method("NOW", &load::NOW); }
};
