#pragma once
#include <memory>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Gives the character another set of animations (for example swimming) when this component's
// level part is enabled. Nothing switches it back.
class AnimatePlayer : public platform::Component {
public:
  std::shared_ptr<const platform::AnimatorController> controller;
  platform::Ref<platform::GameObject> character;  // carries the Animator

  void onEnabled() override;

  template <class T>
  static void describe(platform::TypeBuilder<T>& t) {
    t.field("controller", &AnimatePlayer::controller).field("character", &AnimatePlayer::character);
  }
};
