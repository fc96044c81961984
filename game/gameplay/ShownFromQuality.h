#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Decoration that costs drawing time (the back rows of a crowd, parked cars): the listed objects
// are active only while the device's quality level is at least `minimumQuality`, so the lower
// quality levels draw a thinner campus.
class ShownFromQuality : public platform::Component {
public:
  int minimumQuality = 2;
  std::vector<platform::Ref<platform::GameObject>> parts;

  void onEnabled() override { follow(); }
  void onLateFrame() override { follow(); }

  static void describe(platform::TypeBuilder<ShownFromQuality>& t) {
    t.field("minimumQuality", &ShownFromQuality::minimumQuality).field("parts", &ShownFromQuality::parts);
  }

private:
  void follow();
};
