#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// A display object that the CubeRotation components turn: each call of Function() turns it at
// 2 degrees a second about its own vertical axis.
class CubeRotation1 : public platform::Component {
public:
  static inline platform::Ref<CubeRotation1> instance;  // the last started one

  void onStart() override { instance = this; }
  void Function();

  static void describe(platform::TypeBuilder<CubeRotation1>& t) { t.method("Function", &CubeRotation1::Function); }
};
