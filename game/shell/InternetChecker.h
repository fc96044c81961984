#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Shows its panel while the device has no network. It survives scene loads, so its panel belongs
// under its own object; a later checker is registered in its place and both go on.
class InternetChecker : public platform::Component {
public:
  inline static platform::Ref<InternetChecker> instance;

  platform::Ref<platform::GameObject> internetPanel;

  void onStart() override;
  void onFrame() override;

  static void describe(platform::TypeBuilder<InternetChecker>& t) {
    t.field("internetPanel", &InternetChecker::internetPanel);
  }
};
