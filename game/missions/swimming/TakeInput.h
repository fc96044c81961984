#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Kept for the scenes that carry it: it waited for a key the platform never reports, so it has
// no behaviour.
class TakeInput : public platform::Component {
public:
  platform::Ref<platform::GameObject> DJdtn;

  static void describe(platform::TypeBuilder<TakeInput>& t) { t.field("DJdtn", &TakeInput::DJdtn); }
};
