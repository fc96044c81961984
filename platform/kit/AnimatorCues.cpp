/*
 * Passes a trigger, float or bool to the Animator on a figure or below it, through one shared
 * lookup whose null result means there is nothing to set.
 */
#include "platform/kit/AnimatorCues.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {

Animator* animatorFor(const GameObject& figure, const std::string& name) {
  // The name is tested first, so an empty cue costs no search.
  return name.empty() ? nullptr : figure.getComponentInChildren<Animator>();
}

}  // namespace

void cueTrigger(const GameObject& figure, const std::string& name) {
  if (Animator* a = animatorFor(figure, name)) a->setTrigger(name);
}

void cueFloat(const GameObject& figure, const std::string& name, float value) {
  if (Animator* a = animatorFor(figure, name)) a->setFloat(name, value);
}

void cueBool(const GameObject& figure, const std::string& name, bool value) {
  if (Animator* a = animatorFor(figure, name)) a->setBool(name, value);
}

}  // namespace platform
