#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Renderer.h"

// On each skid-mark copy: fades the decal's colour a little every frame and removes the copy after
// destoryThisTime seconds.
class skidMarksDestroy : public platform::Component {
public:
  int destoryThisTime = 3;    // seconds to live
  float alphaFade = 0.001f;   // alpha lost per frame
  platform::Ref<platform::Renderer> skidMat;

  void onStart() override;
  void onFrame() override;

  static void describe(platform::TypeBuilder<skidMarksDestroy>& t) {
    t.field("destoryThisTime", &skidMarksDestroy::destoryThisTime)
        .field("alphaFade", &skidMarksDestroy::alphaFade)
        .field("skidMat", &skidMarksDestroy::skidMat);
  }
};
