#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"

namespace platform {

void registerAnimationTypes(Registry& registry) { registry.add<Animator>("Animator"); }

}  // namespace platform
