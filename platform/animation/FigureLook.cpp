/*
 * Registers a figure with its world's FigureLooks and picks the pose it is drawn in.
 */
#include "platform/animation/FigureLook.h"

#include "platform/animation/Animator.h"
#include "platform/animation/FigureLooks.h"
#include "platform/core/World.h"

namespace platform {

void FigureLook::onEnabled() { FigureLooks::of(world()).add(*this); }

void FigureLook::onDisabled() { FigureLooks::of(world()).remove(*this); }

const Pose* FigureLook::pose() const {
  const auto* animator = gameObject().getComponent<Animator>();
  if (!animator) return idlePosed_ ? &idlePose_ : nullptr;
  const Pose* posed = animator->pose();
  // Parts hold bone indices of the look's skeleton, which would pick the wrong bones in another
  // skeleton's pose.
  if (!posed || !look || !animator->controller() || animator->controller()->skeleton != look->skeleton) return nullptr;
  return posed;
}

}  // namespace platform
